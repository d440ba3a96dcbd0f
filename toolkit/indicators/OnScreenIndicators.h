#pragma once

#include <functional>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"

namespace QvGameplay {

// One tracked object of OnScreenIndicators and the state of its indicator.
struct OnScreenIndicatorTargetData {
    using Callback = std::function<void()>;

    engine::Ref<engine::Transform> target;
    engine::Ref<engine::GameObject> indicator;
    int uniqueId = 0;
    engine::Vector3 projectedPosition{};
    bool projectionCalculated = false;
    bool onceOnScreen = false;
    bool onScreenNotified = false;
    bool outOfScreenNotified = false;
    bool forceShowOnScreen = false;
    bool wasOnScreen = true;
    bool active = true;
    Callback EnterScreenCallback;
    Callback ExitScreenCallback;
};

// Keeps one indicator (a copy of a template, child of this interface object) per tracked object:
// at the edge of the parent's rectangle, toward the object, while the object is off screen, and
// calls each entry's enter and exit callbacks once. In mark mode (m_clearOnScreenExit) the
// indicator shows while the object is on screen and is hidden for good once it has left.
// Placed after every frame's work. The last one created is Instance(). A destroyed target hides
// its indicator and is skipped; a missing camera is logged and nothing is placed.
class OnScreenIndicators final : public engine::Behaviour {
    ENGINE_COMPONENT(OnScreenIndicators, "QvGameplay.OnScreenIndicators")
public:
    using Callback = OnScreenIndicatorTargetData::Callback;

    static constexpr int MAX_ITERATIONS = 1000;
    static constexpr float SCALE_SPEED = 0.05f;
    static constexpr float MOVE_SPEED = 0.005f;
    static constexpr float DOUBLE_SCREEN_SIZE = 2.0f;

    static OnScreenIndicators* Instance() { return s_instance.Get(); }
    static void Reflect(engine::TypeBuilder<OnScreenIndicators>& t);

    void RegisterIndicatorObject(engine::GameObject* indicator);
    // Registers the template when it is new, then adds the target with it.
    int AddTarget(engine::Transform* target, engine::GameObject* indicatorPrefab,
                  bool forceShowOnScreen = false, Callback enterScreenCallback = {},
                  Callback exitScreenCallback = {});
    // A new entry with a copy of template indicatorModelIndex (the default one past the list);
    // its unique id, which is its list index until an entry is removed. -1, with a log line,
    // for a negative index or when there is no template.
    int AddTarget(engine::Transform* target, bool forceShowOnScreen = false,
                  int indicatorModelIndex = 0, Callback enterScreenCallback = {},
                  Callback exitScreenCallback = {});
    void RemoveTarget(engine::Transform* target);
    void ClearAllTargets();
    // The list index of the entry with that id, -1 when none.
    int GetIndicatorIndex(int uniqueID) const;
    void ToggleIndicator(int indicatorIndex, bool isActive);
    void SetTargetCamera(engine::Camera* camera) { m_targetCamera = camera; }
    void Show() { m_showing = true; }
    void Hide() { m_showing = false; }
    const std::vector<OnScreenIndicatorTargetData>& GetTargets() const { return m_targetData; }

    // v divided by its largest component (taken as at least 0); v itself when none is positive.
    static engine::Vector3 Vector3Maximize(const engine::Vector3& v);

    engine::Ref<engine::GameObject> m_indicatorModel;
    bool m_rotate = false;
    bool m_clearOnScreenExit = false;
    bool m_projectDirection = false;
    bool m_scaleWithDistance = false;
    bool m_framerateIndependent = false;
    float m_edgeBuffer = 50.0f;
    float m_projectionStep = 1.0f;
    float m_maxScale = 2.0f;
    float m_minScale = 1.0f;
    float m_moveSpeedScaled = 0.0f;
    bool m_showing = true;
    engine::Ref<engine::Camera> m_targetCamera;

protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void SetIndicatorPosition(OnScreenIndicatorTargetData& entry);
    // The object's position, or the first point along its forward direction that is on screen.
    engine::Vector3 ProjectOnScreen(OnScreenIndicatorTargetData& entry,
                                    const engine::Camera& camera) const;
    void Place(OnScreenIndicatorTargetData& entry, const engine::Camera& camera,
               const engine::Vector3& world);
    engine::Vector2 AreaSize() const;
    // m_indicatorModel becomes template 0 at the first use.
    void RegisterDefaultTemplate();

    static inline engine::Ref<OnScreenIndicators> s_instance;

    std::vector<OnScreenIndicatorTargetData> m_targetData;
    std::vector<engine::Ref<engine::GameObject>> m_indicators;
    int m_nextId = 0;
    bool m_defaultRegistered = false;
    bool m_reportedNoCamera = false;
};

}  // namespace QvGameplay
