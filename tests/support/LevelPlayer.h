#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/math/Vector.h"
#include "support/ScriptedPlayer.h"

class CellWindow;
class Container;
class Pourer;
class Shelf;
class UiPourer;

namespace testing_support {

// What a played level came to.
struct LevelOutcome {
    bool completed = false;    // the level-complete page was reached
    int containersPlaced = 0;  // containers put on the shelf (a pick-up and re-place counts once)
    int containersFilled = 0;  // containers poured into before they were shelved
    bool shelfFull = false;    // no empty cell was left when the level was finished
    std::string failure;       // what stopped the play, empty when it completed
};

// Plays the game's levels by touch through a ScriptedPlayer, as a careful player would: for each
// container brought in it chooses the item's pourer in the carousel, pours until the container is
// full, presses done, holds the container and drags it onto the shelf's lowest, leftmost free
// place, then asks for the next container; when the game offers the finish button it finishes and
// takes the level-complete page's way on to the next level. Reads the game's state only to know
// where to touch and when to go on. Main thread.
class LevelPlayer {
public:
    // Frames a single wait may take before the play counts as stuck.
    static constexpr int kPatienceFrames = 3000;

    explicit LevelPlayer(ScriptedPlayer& player) : m_player(player) {}

    // Waits for play of the current level to start: the game started and a container in hand.
    bool WaitForPlay();
    // From the start of play to the level-complete page.
    LevelOutcome PlayLevel();
    // From the start of play until the game screen offers its finish button: every container
    // filled (when `fill`) and shelved, the next one asked for while the shelf has room.
    LevelOutcome ShelveUntilFinishOffered(bool fill);
    // The level-complete page's next-level choice, then the wait for the next level's play.
    bool GoToNextLevel();

    // Taps the turn-th pourer shown in the carousel at once, whatever the container is doing;
    // false when the carousel shows none.
    bool TapShownPourer(int turn);
    // Where pouring into a container stops: by default once every fill zone holds a piece (then
    // it pours on a little); with a target, as soon as the target holds.
    void SetPourTarget(std::function<bool(const Container&)> target) {
        m_pourTarget = std::move(target);
    }

    // Pieces of the play, each waiting as long as it needs (at most kPatienceFrames a wait).
    bool FillActiveContainer(LevelOutcome& outcome);
    bool PlaceActiveContainer(LevelOutcome& outcome);

    const std::string& LastFailure() const { return m_failure; }

private:
    bool Fail(std::string what);
    bool WaitForActiveContainerAtRest();
    // A pourer of the carousel, shown at rest, that may be chosen: the turn-th of those, so that
    // successive containers get different kinds where the level has several.
    UiPourer* ShownPourer(int turn) const;
    static engine::Vector3 PourerCentre(const UiPourer& pourer);
    // Where the pourer shows through the pourer camera.
    static std::optional<engine::Vector2> PourerOnScreen(const UiPourer& pourer);
    // Drags the carousel sideways to bring a pourer shown there towards the middle.
    void DragCarouselToward(engine::Vector2 pourerPoint);
    // Chooses the turn-th pourer (the first press brings the carousel in where the tutorial
    // waits for one), drags it into view and taps it; the box of the started pouring mini-game
    // once it has come in over the container, or nullptr.
    Pourer* OpenPouring(int turn);
    // Holds the finger on the screen and drags down until the box pours, then keeps it tilted
    // until every fill zone of the container holds a piece (or the pour has gone on too long).
    bool Pour(const Container& container, const Pourer& box);
    // The free place the player aims for: lowest row first, then leftmost.
    static bool ChooseWindow(const Shelf& shelf, const Container& container, CellWindow& chosen);
    // The screen point whose ray meets the shelf's ray surface right in front of the window's
    // middle, so that the shelf offers that window.
    std::optional<engine::Vector2> AimAt(const CellWindow& window) const;

    ScriptedPlayer& m_player;
    std::string m_failure;
    std::function<bool(const Container&)> m_pourTarget;
};

}  // namespace testing_support
