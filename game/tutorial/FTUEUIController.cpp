/*
 * Runs the tutorial overlay from two sides: gameplay events and two delayed starts switch hints on
 * and off, while Update polls the tutorial's state to follow the pourer and to time the
 * full-container freeze. World positions go through GetScreenPosition into shelfCenterUI and
 * containerCenterUI, which the fits-here marker and the hand tween read, so SetAnimationPosPoints
 * has to succeed before either is shown. The freeze changes the time scale of the whole game, and
 * m_isFreezing records that this object still has to give it back. m_isContainerFull stays set
 * from the freeze until the next pouring mini-game starts.
 */
#include "game/tutorial/FTUEUIController.h"

#include <cstddef>
#include <vector>

#include "engine/input/Input.h"
#include "engine/time/Time.h"
#include "engine/tween/Tweens.h"
#include "game/cameras/CameraManager.h"
#include "game/config/ConfigParams.h"
#include "game/containers/Container.h"
#include "game/containers/ContainerHost.h"
#include "game/events/GameplayEvents.h"
#include "game/shelf/Shelf.h"
#include "game/shelf/ShelfCell.h"
#include "game/tutorial/FTUEManager.h"
#include "toolkit/routines/CoroutineUtils.h"

namespace {

using engine::Vector2;
using engine::Vector3;

// The tutorial's state; nullptr when there is none (then the tutorial does not run).
const FTUEManager* Tutorial() {
    return FTUEManager::Exist() ? FTUEManager::Instance() : nullptr;
}

bool TutorialRuns() {
    const FTUEManager* tutorial = Tutorial();
    return tutorial && tutorial->IsShowingFTUE();
}

Container* ActiveContainer() {
    ContainerHost* host = ContainerHost::Current();
    return host ? host->ActiveContainer() : nullptr;
}

Shelf* CurrentShelf() {
    ContainerHost* host = ContainerHost::Current();
    return host ? host->CurrentShelf() : nullptr;
}

bool IsActiveBoxPouring() {
    const FTUEParts& parts = FTUEUIController::Parts();
    // Calling an empty std::function throws, so the hook is tested before the call.
    return parts.isActiveBoxPouring && parts.isActiveBoxPouring();
}

// A reference that yields no object is skipped, so callers need not check that a hint is wired.
void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
    if (engine::GameObject* target = object.Get()) {
        target->SetActive(shown);
    }
}

void Show(const engine::Ref<engine::RectTransform>& element, bool shown) {
    if (engine::RectTransform* target = element.Get()) {
        target->GetGameObject()->SetActive(shown);
    }
}

void PlaceAt(const engine::Ref<engine::RectTransform>& element, const Vector3& position) {
    if (engine::RectTransform* target = element.Get()) {
        target->SetAnchoredPosition({position.x, position.y});
    }
}

Vector3 CellPosition(const CellWindow& place, int x, int y) {
    const ShelfCell* cell = place.At(x, y);
    return cell ? cell->GetTransform()->GetPosition() : Vector3{};
}

// The middle of a place: between its first and last cells, lifted by half a row.
Vector3 PlaceCentre(const CellWindow& place) {
    // A place 2 wide and 3 high is measured from cell (0, 0) to cell (1, 2). For a single cell
    // both ends are the same, and the average is that cell's own position.
    const BlockSize size = place.Size();
    const Vector3 first = CellPosition(place, 0, 0);
    const Vector3 last = CellPosition(place, size.width - 1, size.height - 1);
    return (first + last) * 0.5f + engine::vec3::up * FTUEUIController::SHELF_PLACE_LIFT;
}

}  // namespace

// The listeners, tween, timer and flags start from their defaults: the original's listeners
// capture its own this and would not serve the copy. A new wired field has to be added here as
// well as in Reflect, or copies lose it.
FTUEUIController::FTUEUIController(const FTUEUIController& other)
    : BaseBehaviour(other),
      m_uiPourerSelectTransform(other.m_uiPourerSelectTransform),
      m_swipeControlsTransform(other.m_swipeControlsTransform),
      m_holdPourerTransform(other.m_holdPourerTransform),
      m_handTransform(other.m_handTransform),
      m_fitsHereTransform(other.m_fitsHereTransform),
      m_tapToContinueTextGO(other.m_tapToContinueTextGO),
      m_tapAndDragToPourTextGO(other.m_tapAndDragToPourTextGO),
      m_releaseWhenFullTextGO(other.m_releaseWhenFullTextGO),
      m_dragIntoPlaceTextGO(other.m_dragIntoPlaceTextGO),
      m_scrollFTUE(other.m_scrollFTUE),
      uiPourerOffset(other.uiPourerOffset) {}

void FTUEUIController::Reflect(engine::TypeBuilder<FTUEUIController>& t) {
    t.Field("m_uiPourerSelectTransform", &FTUEUIController::m_uiPourerSelectTransform)
        .Field("m_swipeControlsTransform", &FTUEUIController::m_swipeControlsTransform)
        .Field("m_holdPourerTransform", &FTUEUIController::m_holdPourerTransform)
        .Field("m_handTransform", &FTUEUIController::m_handTransform)
        .Field("m_fitsHereTransform", &FTUEUIController::m_fitsHereTransform)
        .Field("m_tapToContinueTextGO", &FTUEUIController::m_tapToContinueTextGO)
        .Field("m_tapAndDragToPourTextGO", &FTUEUIController::m_tapAndDragToPourTextGO)
        .Field("m_releaseWhenFullTextGO", &FTUEUIController::m_releaseWhenFullTextGO)
        .Field("m_dragIntoPlaceTextGO", &FTUEUIController::m_dragIntoPlaceTextGO)
        .Field("m_scrollFTUE", &FTUEUIController::m_scrollFTUE)
        .Field("uiPourerOffset", &FTUEUIController::uiPourerOffset);
}

// The static is made on the first call, so the hook can be filled before any overlay exists. All
// overlays share this one object.
FTUEParts& FTUEUIController::Parts() {
    static FTUEParts s_parts;
    return s_parts;
}

// Subscribes before Start has decided whether the overlay is shown, so the handlers that change
// hints check the tutorial's state themselves. The lambdas capture this, which is why OnDestroy
// has to clear them.
void FTUEUIController::Awake() {
    m_listeners.Add(GameplayEvents::TutorialOverUIPourer(),
                    [this](engine::Transform& pourer) { OnTutorialOverUIPourer(pourer); });
    m_listeners.Add(GameplayEvents::ContainerPlaced(),
                    [this](Container& container) { OnContainerPlaced(container); });
    m_listeners.Add(GameplayEvents::ContainerSelected(),
                    [this](Container& container) { OnContainerSelected(container); });
    m_listeners.Add(GameplayEvents::MiniGameStarted(),
                    [this](MinigameType type) { OnMiniGameStarted(type); });
}

void FTUEUIController::OnDestroy() {
    m_listeners.Clear();
    BaseBehaviour::OnDestroy();
}

void FTUEUIController::Start() {
    // Decided once; nothing in this class activates the object again later.
    const bool runs = TutorialRuns();
    GetGameObject()->SetActive(runs);
    if (!runs) {
        return;
    }
    using QvGameplay::CoroutineUtils;
    // Both delays are started whatever the page. When they fire, the two methods require opposite
    // answers from IsPourerTutorial(), so the one that does not fit returns without doing
    // anything.
    StartRoutine(
        CoroutineUtils::Delay(DELAY_DRAG_TOTORIAL, [this] { InitDragContainerToPlaceTutorial(); }));
    StartRoutine(CoroutineUtils::Delay(DELAY_POURING_TOTORIAL, [this] { InitPouringTutorial(); }));
}

void FTUEUIController::OnDisable() {
    // The release that ends a freeze is polled in Update, which a disabled overlay no longer gets,
    // so the time scale would stay at 0. The flag keeps an ordinary disable from touching a time
    // scale this overlay did not set.
    if (m_isFreezing) {
        Unfreeze();
    }
}

void FTUEUIController::OnTutorialOverUIPourer(engine::Transform& pourer) {
    if (!TutorialRuns()) {
        return;
    }
    Show(m_fitsHereTransform, false);
    Show(m_tapToContinueTextGO, false);
    m_uiPourerTransform = &pourer;
    Show(m_uiPourerSelectTransform, true);
    // Without a camera manager the camera stays null; FollowLitPourer then takes 0 as the camera's
    // x and leaves the scroll hint as it is.
    CameraManager* cameras = CameraManager::Exist() ? CameraManager::Instance() : nullptr;
    m_pourerCamera = cameras ? cameras->GetUiCam() : nullptr;
}

void FTUEUIController::OnContainerPlaced(Container&) {
    if (!TutorialRuns()) {
        return;
    }
    // Killed as well as hidden, because the looping tween would otherwise go on moving the hidden
    // hand.
    m_handTween.Kill();
    Show(m_handTransform, false);
    Show(m_dragIntoPlaceTextGO, false);
}

void FTUEUIController::OnContainerSelected(Container&) {
    const FTUEManager* tutorial = Tutorial();
    // SetAnimationPosPoints stands last because it writes the points: they are refreshed only when
    // guidance is on, and shelfCenterUI is valid once the test has passed.
    if (!tutorial || !tutorial->IsGuidingContainer() || !SetAnimationPosPoints()) {
        return;
    }
    PlaceAt(m_fitsHereTransform, shelfCenterUI);
    Show(m_fitsHereTransform, true);
    Show(m_tapToContinueTextGO, true);
}

void FTUEUIController::OnMiniGameStarted(MinigameType type) {
    if (type == MinigameType::POURING) {
        // Rearms the freeze for the new container; other mini-games leave the flag alone.
        m_isContainerFull = false;
    }
}

bool FTUEUIController::SetAnimationPosPoints() {
    Shelf* shelf = CurrentShelf();
    Container* container = ActiveContainer();
    if (!shelf || !container || !container->Data()) {
        return false;
    }
    const std::vector<CellWindow> places =
        shelf->GetPossiblePositionsForContainer(*container->Data());
    // front() needs at least one place. Neither point has been written yet, so a failure keeps the
    // earlier pair.
    if (places.empty()) {
        return false;
    }
    shelfCenterUI = GetScreenPosition(PlaceCentre(places.front()));
    containerCenterUI = GetScreenPosition(container->GetTransform()->GetPosition());
    return true;
}

void FTUEUIController::InitDragContainerToPlaceTutorial() {
    const FTUEManager* tutorial = Tutorial();
    Shelf* shelf = CurrentShelf();
    Container* container = ActiveContainer();
    // The pointers are tested before they are used, and the points are computed last, when nothing
    // else stands in the way. AnimateHand below reads those points.
    if (!tutorial || !tutorial->IsShowingFTUE() || !tutorial->CanClickContainer() ||
        tutorial->IsPourerTutorial() || !shelf || !container || !SetAnimationPosPoints()) {
        return;
    }
    if (tutorial->IsGuidingContainer()) {
        AnimateHand();
        Show(m_dragIntoPlaceTextGO, true);
    }
    shelf->StartPositioningItemFTUE(*container);
    shelf->UpdatePositioningOfContainer(engine::vec3::zero);
}

void FTUEUIController::AnimateHand() {
    engine::RectTransform* hand = m_handTransform.Get();
    if (!hand) {
        return;
    }
    // An earlier tween has to go first, or two of them would set the hand's position against each
    // other.
    m_handTween.Kill();
    hand->GetGameObject()->SetActive(true);
    // The tween reads its start through the getter, so the hand is put on the container before the
    // tween is made.
    hand->SetAnchoredPosition({containerCenterUI.x, containerCenterUI.y});
    // 1000 passes of 1 second keep the hand moving for about 16 minutes 40 seconds unless
    // OnContainerPlaced kills the tween.
    m_handTween = engine::Tweens::To<Vector2>(
                      hand, [hand] { return hand->GetAnchoredPosition(); },
                      [hand](const Vector2& position) { hand->SetAnchoredPosition(position); },
                      Vector2{shelfCenterUI.x, shelfCenterUI.y}, HAND_DRAG_TIME)
                      .SetEase(engine::Ease::Linear)
                      .SetLoops(HAND_LOOPS, engine::LoopType::Restart);
}

void FTUEUIController::InitPouringTutorial() {
    const FTUEManager* tutorial = Tutorial();
    if (!tutorial || !tutorial->IsShowingFTUE() || !tutorial->IsPourerTutorial()) {
        return;
    }
    // ShowPourHints sets the same two elements on each Update while IsPourerTutorial() holds, so
    // it decides their state from the next frame on.
    Show(m_tapAndDragToPourTextGO, true);
    Show(m_swipeControlsTransform, true);
}

Vector3 FTUEUIController::GetScreenPosition(const Vector3& worldPos) const {
    const engine::Camera* camera = engine::Camera::Main();
    const engine::RectTransform* overlay = engine::RectTransform::Find(*GetGameObject());
    // The zero result is also given when this object has no RectTransform; as an anchored position
    // it is the overlay's centre.
    if (!camera || !overlay) {
        return {};
    }
    const Vector2 size = overlay->GetSize();
    const Vector3 viewport = camera->WorldToViewportPoint(worldPos);
    // Viewport fractions are scaled to the overlay and shifted by half its size. On a 1000 by 600
    // overlay, viewport (0.75, 0.5) gives (750 - 500, 300 - 300) = (250, 0).
    return {viewport.x * size.x - size.x * 0.5f, viewport.y * size.y - size.y * 0.5f, 0.0f};
}

// Does not set m_isContainerFull itself. The caller has to do so, or ShowPourHints would bring the
// pour hints back as soon as the box stops pouring.
void FTUEUIController::ContainerFull() {
    Show(m_tapAndDragToPourTextGO, false);
    Show(m_swipeControlsTransform, false);
    Show(m_releaseWhenFullTextGO, true);
    Show(m_holdPourerTransform, true);
}

void FTUEUIController::HideContainerFullFTUE() {
    Show(m_releaseWhenFullTextGO, false);
    Show(m_holdPourerTransform, false);
    // TrackFullContainer only adds to the timer, so without this reset the next full container
    // would start with the old time.
    m_fillContainerTimer = 0.0f;
}

void FTUEUIController::Update() {
    const FTUEManager* tutorial = Tutorial();
    if (!tutorial) {
        return;
    }
    if (tutorial->IsShowingFTUE() && tutorial->IsUiPourerTutorial()) {
        FollowLitPourer();
    }
    // Comes after FollowLitPourer, so a scroll hint shown there in this frame still ends up
    // hidden.
    if (tutorial->CanClickContainer() && tutorial->IsUiPourerTutorial()) {
        HideLitPourerHints();
    }
    if (tutorial->IsPourerTutorial()) {
        ShowPourHints();
    }
    if (tutorial->IsShowingFTUE() && tutorial->IsPourerTutorial()) {
        TrackFullContainer();
    }
    // Not tied to the tutorial's stage, so a freeze ends on release even if the stage has changed
    // meanwhile.
    LiftFreezeOnRelease();
}

void FTUEUIController::FollowLitPourer() {
    const engine::Transform* pourer = m_uiPourerTransform.Get();
    if (!m_uiPourerSelectTransform || !pourer) {
        return;
    }
    const engine::Camera* camera = m_pourerCamera.Get();
    const Vector3 pourerPosition = pourer->GetPosition();
    // The pourer's x is taken relative to its own camera and then projected through the main one.
    // With the pourer at x 7, its camera at x 5 and the default offset, the projected point is (2,
    // 1, -4).
    const float cameraX = camera ? camera->GetTransform()->GetPosition().x : 0.0f;
    PlaceAt(m_uiPourerSelectTransform,
            GetScreenPosition({pourerPosition.x - cameraX, uiPourerOffset.y, uiPourerOffset.z}));
    if (camera) {
        const float viewportX = camera->WorldToViewportPoint(pourerPosition).x;
        // The limits themselves count as on screen: a viewport x of 0.05 or 0.95 shows the hint,
        // 0.5 hides it.
        Show(m_scrollFTUE, viewportX < SCROLL_X_MIN || viewportX > SCROLL_X_MAX);
    }
}

void FTUEUIController::HideLitPourerHints() {
    Show(m_uiPourerSelectTransform, false);
    Show(m_scrollFTUE, false);
}

void FTUEUIController::ShowPourHints() {
    const bool shown = !IsActiveBoxPouring() && !m_isContainerFull;
    Show(m_tapAndDragToPourTextGO, shown);
    Show(m_swipeControlsTransform, shown);
}

void FTUEUIController::TrackFullContainer() {
    const Container* container = ActiveContainer();
    // Time counts only while a full container is still being poured into with the button held; the
    // full flag stops a second freeze in the same mini-game.
    if (m_isContainerFull || !container || container->GetPercentageFilled() < 1.0f ||
        !engine::Input::GetMouseButton(0) || !IsActiveBoxPouring()) {
        return;
    }
    // Early returns do not clear the timer, so several short presses add up. With a limit of 0.5
    // and frames of 0.2 seconds, the third counted frame reaches 0.6 and freezes.
    m_fillContainerTimer += engine::Time::DeltaTime();
    const std::shared_ptr<ConfigParams> config = ConfigParams::Instance();
    // Update has already checked that the tutorial exists. A negative index turns into a huge
    // unsigned number and fails the range test below, so it never reads the list.
    const auto index = static_cast<std::size_t>(Tutorial()->ItemUsedIndex());
    if (!config || index >= config->containerFillTimer.size() ||
        m_fillContainerTimer < config->containerFillTimer[index]) {
        return;
    }
    // LiftFreezeOnRelease tests this flag, not m_isFreezing, so it must be set whenever Freeze is
    // called from here.
    m_isContainerFull = true;
    ContainerFull();
    Freeze();
}

void FTUEUIController::LiftFreezeOnRelease() {
    // The flag stays set after the release, which keeps TrackFullContainer from freezing again
    // until OnMiniGameStarted clears it.
    if (m_isContainerFull && engine::Input::GetMouseButtonUp(0)) {
        Unfreeze();
        HideContainerFullFTUE();
    }
}

void FTUEUIController::Freeze() {
    engine::Time::SetTimeScale(0.0f);
    m_isFreezing = true;
}

void FTUEUIController::Unfreeze() {
    // Normal speed is taken to be 1; no earlier value is remembered.
    engine::Time::SetTimeScale(1.0f);
    m_isFreezing = false;
}
