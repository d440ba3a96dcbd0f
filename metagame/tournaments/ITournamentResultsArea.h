#pragma once

#include <vector>

namespace QvGameplay::Tournaments {

// What a results-area component offers the game: the other competitors' objects and the
// player's, of the game's own type T.
template <class T>
class ITournamentResultsArea {
public:
    virtual ~ITournamentResultsArea() = default;
    virtual void HandleNonPlayerObjects(std::vector<T> objects) = 0;
    virtual void HandlePlayerObject(T player) = 0;
};

}  // namespace QvGameplay::Tournaments
