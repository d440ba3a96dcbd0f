/*
 * Plays levels by finger input alone: each step waits on a predicate over the game's state, works
 * out a screen point from a world position, then presses, drags or taps there.
 * ShelveUntilFinishOffered is the main loop, taking each active container through filling and
 * placing until the finish button shows; PlayLevel and GoToNextLevel add the page changes around
 * it. A step that fails stores its reason through Fail and returns false or null, and the loop
 * copies that reason into the outcome. World positions are projected again as cameras and rows
 * move, so a screen point is good only for the moment it was computed.
 */
#include "support/LevelPlayer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/math/VectorMath.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/SceneManager.h"
#include "game/cameras/CameraManager.h"
#include "game/carousel/ItemScroll.h"
#include "game/carousel/UiPourer.h"
#include "game/config/Layers.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerData.h"
#include "game/flow/GameManager.h"
#include "game/manager/ContainerManager.h"
#include "game/pouring/Pourer.h"
#include "game/pouring/PouringMinigame.h"
#include "game/shelf/CellWindow.h"
#include "game/shelf/Shelf.h"
#include "game/shelf/ShelfCell.h"

namespace testing_support {
namespace {

constexpr float kAtRestDistance = 0.01f;
constexpr int kHoldFrames = 15;              // past the 0.2 s hold at 0.02 s frames
constexpr int kDragSteps = 10;               // finger moves on the way to the shelf
constexpr int kSettleFrames = 30;            // for the offered place to follow the finger
constexpr int kCarouselWaitFrames = 150;     // past the carousel's slide-in delay
constexpr int kTiltStepPixels = 4;           // finger travel a frame while tilting the box
constexpr double kReadResultsSeconds = 1.0;  // looking at the level-complete page
constexpr int kSwipeSteps = 4;  // a quick swipe: shorter than the hold that picks a container up
constexpr int kPourerAttempts = 6;       // drags of the carousel and taps on a pourer
constexpr int kBoxWaitFrames = 150;      // for a tapped pourer's box to come in
constexpr int kScrollSettleFrames = 60;  // for the carousel to coast to a stop
constexpr float kViewMargin = 0.12f;     // share of the screen width kept clear at each side
constexpr int kPourBursts = 12;          // pours before the player settles for less
constexpr int kBurstFrames = 250;        // the longest single pour
constexpr int kTopUpFrames = 25;         // pouring on once every zone shows a piece
constexpr int kPieceSettleFrames = 50;   // for the last pieces to land before done
constexpr const char* kGamePage = "GameScreen";
constexpr const char* kPouringPage = "PouringScreen";
constexpr const char* kPouringScene = "Pouring";
constexpr const char* kLevelCompletePage = "LevelCompleteScreen";

// Null while no manager exists, so that wait predicates can ask each frame, even between scenes.
GameManager* Game() {
    return GameManager::Exist() ? GameManager::Instance() : nullptr;
}

ContainerManager* Containers() {
    return ContainerManager::Exist() ? ContainerManager::Instance() : nullptr;
}

Container* ActiveContainer() {
    ContainerManager* containers = Containers();
    return containers ? containers->ActiveContainer() : nullptr;
}

bool IsPlaying() {
    const GameManager* game = Game();
    return game && game->IsGameStarted();
}

bool LevelCompletePageShown() {
    const engine::GameObject* page = engine::GameObject::Find(kLevelCompletePage);
    return page && page->IsActiveInHierarchy();
}

// Prefers the middle of the collider's bounds, because the transform's position may lie at an edge
// of the object, where a touch could miss it.
engine::Vector3 ContainerCentre(const Container& container) {
    if (const engine::Collider* collider = container.GetCollider()) {
        return collider->GetBounds().center;
    }
    return container.GetTransform()->GetPosition();
}

// Averages the live cells only: two cells at x 1 and 2 give 1.5. With no live cell it returns the
// zero vector instead of dividing by zero.
engine::Vector3 WindowMiddle(const CellWindow& window) {
    engine::Vector3 sum{};
    int count = 0;
    for (const engine::Ref<ShelfCell>& cell : window.Cells()) {
        if (const ShelfCell* live = cell.Get()) {
            sum = sum + live->GetTransform()->GetPosition();
            ++count;
        }
    }
    return count > 0 ? sum / static_cast<float>(count) : sum;
}

// Row of the window's bottom-left cell, found by its height among the shelf's cells.
float WindowFloor(const CellWindow& window) {
    const ShelfCell* bottomLeft = window.At(0, 0);
    return bottomLeft ? bottomLeft->GetTransform()->GetPosition().y : 0.0f;
}

// The far edges are excluded: on a screen 1080 wide, x 1079.5 is inside and 1080 is not.
bool OnScreen(engine::Vector2 point) {
    const engine::Vector2Int screen = engine::Camera::GetScreenSize();
    return point.x >= 0.0f && point.y >= 0.0f && point.x < static_cast<float>(screen.x) &&
           point.y < static_cast<float>(screen.y);
}

float WindowLeft(const CellWindow& window) {
    const ShelfCell* bottomLeft = window.At(0, 0);
    return bottomLeft ? bottomLeft->GetTransform()->GetPosition().x : 0.0f;
}

}  // namespace

// Returns false in every case, so that a caller can record the reason and leave in one statement,
// or write "condition || Fail(...)".
bool LevelPlayer::Fail(std::string what) {
    m_failure = std::move(what);
    return false;
}

bool LevelPlayer::WaitForActiveContainerAtRest() {
    // The container and the set point are looked up again on each poll, because either may appear
    // or change while waiting. Being near the set point is not enough: the container must also
    // accept selection and dragging, or the press that follows would be lost.
    const bool atRest = m_player.RunUntil(
        [] {
            const Container* container = ActiveContainer();
            ContainerManager* containers = Containers();
            const engine::Transform* setPoint =
                containers ? containers->ContainerSetTransform() : nullptr;
            return container && setPoint &&
                   engine::Distance(container->GetTransform()->GetPosition(),
                                    setPoint->GetPosition()) < kAtRestDistance &&
                   container->CanSelect() && container->CanDragContainer();
        },
        kPatienceFrames);
    return atRest || Fail("no container came to rest at the level's set point");
}

bool LevelPlayer::WaitForPlay() {
    if (!m_player.RunUntil([] { return IsPlaying() && ActiveContainer(); }, kPatienceFrames)) {
        return Fail("play did not start: no game flow, or no container was brought in");
    }
    return WaitForActiveContainerAtRest();
}

// Gives null while the carousel scrolls or its row is more than 0.01 from its shown height, so
// callers poll it until the row is still.
UiPourer* LevelPlayer::ShownPourer(int turn) const {
    const ItemScroll* carousel = engine::FindObjectOfType<ItemScroll>();
    if (!carousel || carousel->IsScrolling()) {
        return nullptr;
    }
    const engine::Transform* row = carousel->GetScrollRect();
    if (!row || std::fabs(row->GetPosition().y - carousel->ShownY()) > 0.01f) {
        return nullptr;
    }
    std::vector<UiPourer*> choices;
    for (const engine::Ref<UiPourer>& pourer : carousel->GetUiPourers()) {
        if (UiPourer* live = pourer.Get(); live && live->CanSelect()) {
            choices.push_back(live);
        }
    }
    // The turn wraps around the selectable pourers: with three of them, turn 4 picks index 1.
    return choices.empty() ? nullptr : choices[static_cast<std::size_t>(turn) % choices.size()];
}

// Projects through the UI camera, where the carousel is seen; the main camera would give another
// point. Empty when there is no camera manager or no such camera.
std::optional<engine::Vector2> LevelPlayer::PourerOnScreen(const UiPourer& pourer) {
    const CameraManager* cameras = CameraManager::Exist() ? CameraManager::Instance() : nullptr;
    const engine::Camera* camera = cameras ? cameras->GetUiCam() : nullptr;
    return camera ? ScriptedPlayer::ScreenPointOf(PourerCentre(pourer), camera) : std::nullopt;
}

void LevelPlayer::DragCarouselToward(engine::Vector2 pourerPoint) {
    const float width = static_cast<float>(engine::Camera::GetScreenSize().x);
    // Drag the row by the pourer's distance from the middle, a part of a screen at most.
    const float shift = std::clamp(width * 0.5f - pourerPoint.x, -width * 0.4f, width * 0.4f);
    // The drag is centred on the middle of the screen so that both ends stay on it. At width 1000
    // with a pourer at x 950, the shift of -450 is clamped to -400, and the finger goes from 700
    // to 300 in four moves of 100.
    const engine::Vector2 from{width * 0.5f - shift * 0.5f, pourerPoint.y};
    m_player.Press(from);
    for (int step = 1; step <= kSwipeSteps; ++step) {
        m_player.Frames(1);
        m_player.MoveTo({from.x + shift * static_cast<float>(step) / kSwipeSteps, from.y});
    }
    // One frame passes with the finger at its last position, so that the release does not fall in
    // the same frame as the final move.
    m_player.Frames(1);
    m_player.Release();
    m_player.Frames(kScrollSettleFrames);
}

// Looks at the carousel once and does not wait, unlike OpenPouring, so a test can tap at an
// awkward moment.
bool LevelPlayer::TapShownPourer(int turn) {
    const UiPourer* pourer = ShownPourer(turn);
    const std::optional<engine::Vector2> point = pourer ? PourerOnScreen(*pourer) : std::nullopt;
    if (!point || !OnScreen(*point)) {
        return false;
    }
    m_player.Tap(*point);
    return true;
}

Pourer* LevelPlayer::OpenPouring(int turn) {
    Container* container = ActiveContainer();
    const float width = static_cast<float>(engine::Camera::GetScreenSize().x);
    engine::Ref<UiPourer> pourer;
    // Stores the pourer as a side effect of the poll, so when a wait succeeds the variable holds
    // the pourer that passed the test.
    const auto carouselShown = [&] {
        pourer = ShownPourer(turn);
        const std::optional<engine::Vector2> point =
            pourer ? PourerOnScreen(*pourer) : std::nullopt;
        // Only the height is checked, with x put at the middle: a pourer off to the side still
        // counts as shown, since the loop below can drag it into view.
        return point && OnScreen({width * 0.5f, point->y});
    };
    if (!m_player.RunUntil(carouselShown, kCarouselWaitFrames) && container) {
        // The first level's tutorial waits for a first touch before it brings the carousel in.
        if (const std::optional<engine::Vector2> grip =
                ScriptedPlayer::ScreenPointOf(ContainerCentre(*container))) {
            m_player.Tap(*grip);
        }
    }
    Pourer* box = nullptr;
    const auto boxReady = [&box] {
        const PouringMinigame* minigame = engine::FindObjectOfType<PouringMinigame>();
        box = minigame ? minigame->GetPourer() : nullptr;
        return box && !box->IsMoving() &&
               ScriptedPlayer::FindShownButton("DoneButton", kPouringPage);
    };
    std::optional<engine::Vector2> dragged;
    // Drags and taps share the same six attempts, so a row that needs two drags leaves four for
    // tapping.
    for (int attempt = 0; attempt < kPourerAttempts; ++attempt) {
        if (!m_player.RunUntil(carouselShown, kPatienceFrames)) {
            Fail("the pourer carousel did not come in with a pourer to choose");
            return nullptr;
        }
        // Both values can be dereferenced because the wait succeeded only with a pourer that had a
        // screen point.
        const engine::Vector2 point = *PourerOnScreen(*pourer);
        // Near an edge the row is dragged toward the middle; a pourer that the drag did not move
        // (the row's end) is tapped where it is.
        const bool nearEdge =
            point.x < width * kViewMargin || point.x > width * (1.0f - kViewMargin);
        // At width 1000 the margins are 120 and 880. A pourer at 950 is dragged once; if it is
        // then still within a pixel of 950, the row did not give way and it is tapped there.
        if (nearEdge && (!dragged || engine::Distance(*dragged, point) > 1.0f)) {
            dragged = point;
            DragCarouselToward(point);
            continue;
        }
        m_player.Tap(point);
        // A tap that brings no ready box within the wait is not a failure yet: the next attempt
        // finds the pourer's place afresh.
        if (m_player.RunUntil(boxReady, kBoxWaitFrames)) {
            return box;
        }
    }
    Fail("tapping the pourer did not bring its box over the container");
    return nullptr;
}

engine::Vector3 LevelPlayer::PourerCentre(const UiPourer& pourer) {
    if (const engine::Collider* collider =
            pourer.GetGameObject()->GetComponentInChildren<engine::Collider>()) {
        return collider->GetBounds().center;
    }
    return pourer.GetTransform()->GetPosition();
}

bool LevelPlayer::FillActiveContainer(LevelOutcome& outcome) {
    if (!WaitForActiveContainerAtRest()) {
        return false;
    }
    Container* container = ActiveContainer();
    // The count of containers filled so far serves as the turn. The caller raises it only after
    // success, so the first container takes turn 0 and the next one turn 1.
    Pourer* box = OpenPouring(outcome.containersFilled);
    if (!box) {
        return false;
    }
    if (!Pour(*container, *box)) {
        return false;
    }
    if (!m_player.TapButton("DoneButton", kPouringPage)) {
        return Fail("the pouring page's done button could not be pressed");
    }
    // Waits for the pouring scene to be gone as well as for the same container to be active and
    // draggable, since placing it next needs the game screen back in control.
    const bool back = m_player.RunUntil(
        [&] {
            return !engine::SceneManager::GetSceneByName(kPouringScene) &&
                   ActiveContainer() == container && container->CanDragContainer();
        },
        kPatienceFrames);
    if (!back) {
        return Fail("done did not bring the filled container back to the game screen");
    }
    // A custom pour target may hold with no zone filled, so the zones are counted here whatever
    // Pour returned.
    if (container->GetCollidersFilled() == 0) {
        return Fail("the pour left every fill zone of the container empty");
    }
    return true;
}

bool LevelPlayer::Pour(const Container& container, const Pourer& box) {
    const engine::Vector2Int screen = engine::Camera::GetScreenSize();
    const engine::Vector2 start{screen.x * 0.5f, screen.y * 0.6f};
    const auto full = [&] {
        return m_pourTarget ? m_pourTarget(container)
                            : container.GetCollidersFilled() >= container.GetTotalColliders();
    };
    // Pieces falling through a zone fill it only for a moment: pour in bursts, and look again
    // once the pile has settled, until every zone holds a piece at rest.
    for (int burst = 0; burst < kPourBursts; ++burst) {
        m_player.Press(start);
        m_player.Frames(1);
        // Drag down until the box tips far enough for pieces to fall, at most a quarter screen.
        engine::Vector2 finger = start;
        // On a screen 1920 high the finger starts at 1152 and moves down by 4 pixels a frame for
        // at most 480 pixels, which is 120 frames. It stops as soon as the box pours, keeping the
        // tilt slight.
        while (!box.IsPouring() && start.y - finger.y < screen.y * 0.25f) {
            finger.y -= kTiltStepPixels;
            m_player.MoveTo(finger);
            m_player.Frames(1);
        }
        const bool reached = m_player.RunUntil(full, kBurstFrames);
        // With a custom target the pour stops at once, as more pieces could overshoot it;
        // otherwise it goes on for 25 frames so that the zones stay filled after the pile settles.
        if (!(reached && m_pourTarget)) {
            m_player.Frames(kTopUpFrames);
        }
        m_player.Release();
        m_player.Frames(kPieceSettleFrames);
        // A custom target counts once reached, even if settling changes it. The default test is
        // made again after the pieces have landed, so pieces only passing through a zone do not
        // end the pour.
        if ((reached && m_pourTarget) || full()) {
            return true;
        }
    }
    // When the bursts run out, a partly filled container is accepted; only one with every zone
    // empty fails.
    return container.GetCollidersFilled() > 0 ||
           Fail("pouring put no piece into the container's fill zones");
}

bool LevelPlayer::ChooseWindow(const Shelf& shelf, const Container& container, CellWindow& chosen) {
    const ContainerData* data = container.Data();
    if (!data) {
        return false;
    }
    const std::vector<CellWindow> windows = shelf.GetPossiblePositionsForContainer(*data);
    const CellWindow* best = nullptr;
    for (const CellWindow& window : windows) {
        // Floors within 0.01 count as the same row, so rounding does not decide: 1.000 and 1.004
        // tie and the smaller x wins, while a floor of 0.98 beats 1.000 whatever its x.
        if (!best || WindowFloor(window) < WindowFloor(*best) - 0.01f ||
            (std::fabs(WindowFloor(window) - WindowFloor(*best)) <= 0.01f &&
             WindowLeft(window) < WindowLeft(*best))) {
            best = &window;
        }
    }
    if (!best) {
        return false;
    }
    // Copied out because best points into the local list, which ends with this call.
    chosen = *best;
    return true;
}

std::optional<engine::Vector2> LevelPlayer::AimAt(const CellWindow& window) const {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::Vector3 middle = WindowMiddle(window);
    const std::optional<engine::Vector2> first = ScriptedPlayer::ScreenPointOf(middle, camera);
    if (!camera || !first) {
        return first;
    }
    // The ray surface stands in front of the cells: aim at the surface's point level with the
    // window's middle, so that no other window is nearer to where the ray meets it.
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(camera->ScreenPointToRay({first->x, first->y, 0.0f}), hit,
                                  Container::MAX_RAY_DIST, Layers::SHELF_RAYCAST_COLLIDER_MASK)) {
        // When the ray meets no surface, the projected middle of the cells is the best aim left.
        return first;
    }
    // Keeps the window's x and y and takes only the depth from the hit: a middle of (1, 2, 5) with
    // a hit at z 4 is aimed at as (1, 2, 4).
    return ScriptedPlayer::ScreenPointOf({middle.x, middle.y, hit.point.z}, camera);
}

bool LevelPlayer::PlaceActiveContainer(LevelOutcome& outcome) {
    if (!WaitForActiveContainerAtRest()) {
        return false;
    }
    Container* container = ActiveContainer();
    ContainerManager* containers = Containers();
    Shelf* shelf = containers ? containers->CurrentShelf() : nullptr;
    if (!shelf) {
        return Fail("the level has no shelf");
    }
    CellWindow target;
    if (!ChooseWindow(*shelf, *container, target)) {
        return Fail("the shelf has no free place for the container in hand");
    }
    const std::optional<engine::Vector2> grip =
        ScriptedPlayer::ScreenPointOf(ContainerCentre(*container));
    if (!grip || !OnScreen(*grip)) {
        return Fail("the container in hand is not on the screen");
    }
    // Taken before the press, so that the check at the end can tell that this drag added exactly
    // one container.
    const int placedBefore = static_cast<int>(containers->ContainersUsed().size());
    m_player.Press(*grip);
    m_player.Frames(kHoldFrames);
    if (!container->IsDragging()) {
        // The failure paths lift the finger and run a frame, so that no press is left held for
        // whatever the test does next.
        m_player.Release();
        m_player.Frames(1);
        return Fail("holding the container did not pick it up");
    }
    for (int step = 1; step <= kDragSteps; ++step) {
        // Projected again on every step because the camera may move during the drag; a point
        // computed once would drift off the target.
        const std::optional<engine::Vector2> aim = AimAt(target);
        if (!aim || !OnScreen(*aim)) {
            m_player.Release();
            m_player.Frames(1);
            return Fail("the shelf place chosen for the container is not on the screen");
        }
        const float t = static_cast<float>(step) / kDragSteps;
        // Blends from the grip to the current aim: step 5 of 10 is halfway, and step 10 is on the
        // aim itself.
        m_player.MoveTo(*grip + (*aim - *grip) * t);
        m_player.Frames(1);
    }
    // The camera moves to the placement view meanwhile: keep the finger on the target.
    const bool offered = m_player.RunUntil(
        [&] {
            if (const std::optional<engine::Vector2> aim = AimAt(target)) {
                m_player.MoveTo(*aim);
            }
            return shelf->GetSelectedCells() == target;
        },
        kSettleFrames);
    // The finger is lifted whether or not the place was offered, and the result is judged
    // afterwards, so the touch ends either way.
    m_player.Release();
    m_player.Frames(2);
    if (!offered) {
        return Fail("the shelf did not offer the place the finger was on");
    }
    if (!container->IsOnShelf() ||
        static_cast<int>(containers->ContainersUsed().size()) != placedBefore + 1) {
        return Fail("releasing the container did not put it on the shelf");
    }
    ++outcome.containersPlaced;
    return true;
}

LevelOutcome LevelPlayer::ShelveUntilFinishOffered(bool fill) {
    // Clearing the stored reason keeps a failure from an earlier level out of LastFailure.
    LevelOutcome outcome;
    m_failure.clear();
    // A round places one container, asks for the next one or lets a single frame pass, so the
    // limit also ends a level that makes no progress.
    for (int round = 0; round < kPatienceFrames; ++round) {
        if (Container* container = ActiveContainer()) {
            // A container that has already been in the pouring scene is only shelved, so a test
            // may fill one itself before calling this.
            if (fill && !container->HasEnteredPouring()) {
                if (!FillActiveContainer(outcome)) {
                    outcome.failure = m_failure;
                    return outcome;
                }
                ++outcome.containersFilled;
            }
            if (!PlaceActiveContainer(outcome)) {
                outcome.failure = m_failure;
                return outcome;
            }
            continue;
        }
        // Checked before the next button, so the loop stops at the first offer to finish even if
        // another container could still be asked for. The button is left unpressed for the caller.
        if (ScriptedPlayer::FindShownButton("DoneButton", kGamePage)) {
            ContainerManager* containers = Containers();
            const Shelf* shelf = containers ? containers->CurrentShelf() : nullptr;
            outcome.shelfFull = shelf && shelf->CheckShelfFull();
            return outcome;
        }
        if (m_player.TapButton("NextButton", kGamePage)) {
            // The result is not needed: if no container came, the next round looks at the buttons
            // again.
            m_player.RunUntil([] { return ActiveContainer() != nullptr; }, kPatienceFrames);
            continue;
        }
        m_player.Frames(1);
    }
    outcome.failure = "the level never offered the finish button";
    return outcome;
}

// The reasons set here go into the outcome alone and not into LastFailure, so read them from the
// returned value.
LevelOutcome LevelPlayer::PlayLevel() {
    LevelOutcome outcome = ShelveUntilFinishOffered(true);
    if (!outcome.failure.empty()) {
        return outcome;
    }
    if (!m_player.TapButton("DoneButton", kGamePage)) {
        outcome.failure = "the finish button could not be pressed";
        return outcome;
    }
    if (!m_player.RunUntil(LevelCompletePageShown, kPatienceFrames)) {
        outcome.failure = "the finish button did not open the level-complete page";
        return outcome;
    }
    outcome.completed = true;
    return outcome;
}

bool LevelPlayer::GoToNextLevel() {
    m_player.Wait(kReadResultsSeconds);
    if (!m_player.TapButton("NextButton", kLevelCompletePage)) {
        return Fail("the level-complete page shows no next-level button");
    }
    // The page must be gone before play is waited for, so that the next level's first touches do
    // not land on it.
    if (!m_player.RunUntil([] { return !LevelCompletePageShown(); }, kPatienceFrames)) {
        return Fail("the level-complete page stayed after its next-level button");
    }
    return WaitForPlay();
}

}  // namespace testing_support
