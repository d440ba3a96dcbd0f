#pragma once

#include <functional>

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/tween/TweenHandle.h"
#include "engine/ui/RectTransform.h"
#include "game/containers/EventListeners.h"
#include "game/events/MinigameType.h"

class Container;

// What the tutorial asks of the pouring mini-game's box. An empty hook answers false. The
// tutorial manager fills it in (the item manager's active box) while it lives; tests put
// stand-ins there. Main thread.
struct FTUEParts {
    // The active box pours now (its IsPouring).
    std::function<bool()> isActiveBoxPouring;
};

// The tutorial overlay of a page, on the overlay's root interface element: the markers, the
// hand and the hint texts are its children, placed by anchored positions relative to its
// centre. Shown only while the tutorial runs (decided when it starts). On the game page: the
// fits-here marker and the tap text when a container comes in, the marker over the lit
// carousel pourer (with the scroll hint while that pourer is near a screen edge), and 1 s after
// the page starts, once a pouring mini-game has ended, the hand that shows the drag from the
// container to its first free place on the shelf. On the pouring page: the pour hints while the
// box is not pouring, and the full-container freeze: after containerFillTimer[ItemUsedIndex]
// seconds of pouring into a full container the game's time scale is 0 until the finger lifts
// (once per pouring mini-game). Main thread.
class FTUEUIController final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(FTUEUIController, "FTUEUIController")
public:
    static constexpr float DELAY_DRAG_TOTORIAL = 1.0f;     // seconds
    static constexpr float DELAY_POURING_TOTORIAL = 0.2f;  // seconds
    static constexpr float HAND_DRAG_TIME = 1.0f;          // seconds of one hand pass
    static constexpr int HAND_LOOPS = 1000;
    static constexpr float SCROLL_X_MIN = 0.1f;  // viewport fractions
    static constexpr float SCROLL_X_MAX = 0.9f;
    // Half a shelf row's height: the hand points at the middle of a place, not its floor.
    static constexpr float SHELF_PLACE_LIFT = 1.453179f;

    FTUEUIController() = default;
    // The template's wiring and settings; the copy keeps no state of the original.
    FTUEUIController(const FTUEUIController& other);

    static void Reflect(engine::TypeBuilder<FTUEUIController>& t);

    static FTUEParts& Parts();

    // The hand from the container to its first free place, and the shelf's placement of the
    // active container started; only while the tutorial runs, a pouring mini-game has ended
    // since the container came in, none runs and a container is active. Without a free place:
    // nothing. When the tutorial gives no further hints, the placement starts without the hand.
    void InitDragContainerToPlaceTutorial();
    // The tutorial has told the player that the container being poured into is full (until the
    // next pouring mini-game starts).
    bool IsContainerFull() const { return m_isContainerFull; }
    // The shelf-place and container points on the overlay from the active container's first free
    // place; false (points unchanged) without an active container or a free place.
    bool SetAnimationPosPoints();
    // The hand at the container point, moving to the shelf-place point in HAND_DRAG_TIME,
    // linearly, restarting from the container HAND_LOOPS times.
    void AnimateHand();
    // The pour text and the gesture hint, while the tutorial runs and a pouring mini-game runs.
    void InitPouringTutorial();
    // A world point as an anchored position relative to the overlay's centre, through the main
    // camera's viewport; zero without a main camera.
    engine::Vector3 GetScreenPosition(const engine::Vector3& worldPos) const;
    // Pour hints off; the release text and the hold marker on.
    void ContainerFull();
    // Release text and hold marker off; the fill timer back to 0.
    void HideContainerFullFTUE();

    const engine::Vector3& ShelfCenterUI() const { return shelfCenterUI; }
    const engine::Vector3& ContainerCenterUI() const { return containerCenterUI; }
    float FillContainerTimer() const { return m_fillContainerTimer; }

    engine::Ref<engine::RectTransform> m_uiPourerSelectTransform;
    engine::Ref<engine::RectTransform> m_swipeControlsTransform;
    engine::Ref<engine::RectTransform> m_holdPourerTransform;
    engine::Ref<engine::RectTransform> m_handTransform;
    engine::Ref<engine::RectTransform> m_fitsHereTransform;
    engine::Ref<engine::GameObject> m_tapToContinueTextGO;
    engine::Ref<engine::GameObject> m_tapAndDragToPourTextGO;
    engine::Ref<engine::GameObject> m_releaseWhenFullTextGO;
    engine::Ref<engine::GameObject> m_dragIntoPlaceTextGO;
    engine::Ref<engine::GameObject> m_scrollFTUE;
    // y and z of the point the pourer marker is placed by.
    engine::Vector3 uiPourerOffset{0.0f, 1.0f, -4.0f};

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    void OnTutorialOverUIPourer(engine::Transform& pourer);
    void OnContainerPlaced(Container& container);
    void OnContainerSelected(Container& container);
    void OnMiniGameStarted(MinigameType type);

    void FollowLitPourer();
    void HideLitPourerHints();
    void ShowPourHints();
    void TrackFullContainer();
    void LiftFreezeOnRelease();
    void Freeze();
    void Unfreeze();

    engine::Vector3 shelfCenterUI{};
    engine::Vector3 containerCenterUI{};
    engine::Ref<engine::Transform> m_uiPourerTransform;
    engine::Ref<engine::Camera> m_pourerCamera;
    float m_fillContainerTimer = 0.0f;
    bool m_isContainerFull = false;
    // This overlay set the time scale to 0 and has not given it back yet.
    bool m_isFreezing = false;
    engine::TweenHandle m_handTween;
    EventListeners m_listeners;
};
