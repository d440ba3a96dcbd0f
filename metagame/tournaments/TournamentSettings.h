#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace QvGameplay::Tournaments {

// One tournament of the remote list.
struct Tournament {
    std::string tournamentClientID;
    std::int32_t playersEliminatedPerRound = 0;
    std::int32_t playerStartAmount = 0;
    std::int32_t numberOfRounds = 0;
};

// The remote group tournamentSettings: whether the kit runs, the list in play order and where
// the play continues after the last.
struct TournamentSettings {
    bool tournamentIsActive = false;
    std::int32_t tournamentResetIndex = 0;
    std::vector<Tournament> tournaments;
};

}  // namespace QvGameplay::Tournaments
