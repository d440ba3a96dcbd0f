/*
 * Shows a UI marker for each tracked target, held inside the edges of the UI area when the target
 * is off screen. AddTarget instantiates a marker from a list of templates and stores it in an
 * entry; LateUpdate then runs every entry through SetIndicatorPosition, which finds out whether
 * the target is on screen, fires the enter and exit callbacks and decides on visibility. Place
 * does the actual positioning, turning and scaling. The flags in each entry carry the on-screen
 * history from frame to frame, so the order in which they are set and cleared matters.
 */
#include "toolkit/indicators/OnScreenIndicators.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/object/Objects.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"

namespace QvGameplay {
namespace {

bool InsideViewport(const engine::Vector3& v) {
    return v.x >= 0.0f && v.x <= 1.0f && v.y >= 0.0f && v.y <= 1.0f;
}

void HideIndicator(const OnScreenIndicatorTargetData& entry) {
    if (entry.indicator) {
        entry.indicator->SetActive(false);
    }
}

}  // namespace

void OnScreenIndicators::Reflect(engine::TypeBuilder<OnScreenIndicators>& t) {
    t.Field("m_indicatorModel", &OnScreenIndicators::m_indicatorModel)
        .Field("m_rotate", &OnScreenIndicators::m_rotate)
        .Field("m_clearOnScreenExit", &OnScreenIndicators::m_clearOnScreenExit)
        .Field("m_projectDirection", &OnScreenIndicators::m_projectDirection)
        .Field("m_scaleWithDistance", &OnScreenIndicators::m_scaleWithDistance)
        .Field("m_framerateIndependent", &OnScreenIndicators::m_framerateIndependent)
        .Field("m_edgeBuffer", &OnScreenIndicators::m_edgeBuffer)
        .Field("m_projectionStep", &OnScreenIndicators::m_projectionStep)
        .Field("m_maxScale", &OnScreenIndicators::m_maxScale)
        .Field("m_minScale", &OnScreenIndicators::m_minScale)
        .Field("m_targetCamera", &OnScreenIndicators::m_targetCamera);
}

void OnScreenIndicators::Awake() {
    s_instance = this;
    const engine::Vector2Int screen = engine::Camera::GetScreenSize();
    // The speed scales with the screen diagonal: 800 by 600 gives 1000 times MOVE_SPEED. It is
    // measured once here, so a later change of resolution does not alter it.
    m_moveSpeedScaled =
        MOVE_SPEED * std::hypot(static_cast<float>(screen.x), static_cast<float>(screen.y));
    if (!m_targetCamera) {
        m_targetCamera = engine::Camera::Main();
    }
}

void OnScreenIndicators::OnDestroy() {
    // Another instance may have taken over in its Awake, and destroying this one must not clear
    // that.
    if (s_instance.Get() == this) {
        s_instance = nullptr;
    }
}

// Places the default model at index 0, the index AddTarget falls back to. It runs ahead of every
// registration and lookup so that indices are worked out with the default already in front. The
// flag is set only once a model exists, so one assigned later is still picked up.
void OnScreenIndicators::RegisterDefaultTemplate() {
    if (!m_defaultRegistered && m_indicatorModel) {
        m_indicators.insert(m_indicators.begin(), m_indicatorModel);
        m_defaultRegistered = true;
    }
}

void OnScreenIndicators::RegisterIndicatorObject(engine::GameObject* indicator) {
    RegisterDefaultTemplate();
    m_indicators.emplace_back(indicator);
}

int OnScreenIndicators::AddTarget(engine::Transform* target, engine::GameObject* indicatorPrefab,
                                  bool forceShowOnScreen, Callback enterScreenCallback,
                                  Callback exitScreenCallback) {
    RegisterDefaultTemplate();
    auto known = std::find_if(m_indicators.begin(), m_indicators.end(),
                              [indicatorPrefab](const engine::Ref<engine::GameObject>& each) {
                                  return each.Get() == indicatorPrefab;
                              });
    if (known == m_indicators.end()) {
        RegisterIndicatorObject(indicatorPrefab);
        // Registering may reallocate the list, so the iterator is taken afresh; the new template
        // is the last element.
        known = m_indicators.end() - 1;
    }
    return AddTarget(target, forceShowOnScreen, static_cast<int>(known - m_indicators.begin()),
                     std::move(enterScreenCallback), std::move(exitScreenCallback));
}

int OnScreenIndicators::AddTarget(engine::Transform* target, bool forceShowOnScreen,
                                  int indicatorModelIndex, Callback enterScreenCallback,
                                  Callback exitScreenCallback) {
    RegisterDefaultTemplate();
    // An index past the end falls back to the default template, while a negative one is refused
    // below. With three templates, 2 uses the last, 7 uses the first and -1 returns -1.
    const std::size_t index =
        indicatorModelIndex >= 0 &&
                static_cast<std::size_t>(indicatorModelIndex) < m_indicators.size()
            ? static_cast<std::size_t>(indicatorModelIndex)
            : 0;
    if (indicatorModelIndex < 0 || m_indicators.empty() || !m_indicators[index]) {
        engine::Log::Warning("OnScreenIndicators: no indicator template " +
                             std::to_string(indicatorModelIndex));
        return -1;
    }
    engine::GameObject* indicator = engine::Instantiate(*m_indicators[index], GetTransform());
    // Hidden until Place has positioned it, so it does not appear for a moment where the template
    // left it.
    indicator->SetActive(false);
    OnScreenIndicatorTargetData entry;
    entry.target = target;
    entry.indicator = indicator;
    // Ids count upward and stay with their entry, whereas an entry's index drops when an earlier
    // one is removed. GetIndicatorIndex converts an id to the current index, which is what
    // ToggleIndicator expects.
    entry.uniqueId = m_nextId++;
    entry.forceShowOnScreen = forceShowOnScreen;
    entry.EnterScreenCallback = std::move(enterScreenCallback);
    entry.ExitScreenCallback = std::move(exitScreenCallback);
    m_targetData.push_back(std::move(entry));
    return m_targetData.back().uniqueId;
}

void OnScreenIndicators::RemoveTarget(engine::Transform* target) {
    // Finds the first entry for the target; a target added twice needs two calls.
    const auto found = std::find_if(m_targetData.begin(), m_targetData.end(),
                                    [target](const OnScreenIndicatorTargetData& entry) {
                                        return entry.target.Get() == target;
                                    });
    if (found == m_targetData.end()) {
        return;
    }
    if (found->indicator) {
        engine::Destroy(found->indicator.Get());
    }
    m_targetData.erase(found);
}

void OnScreenIndicators::ClearAllTargets() {
    for (const OnScreenIndicatorTargetData& entry : m_targetData) {
        if (entry.indicator) {
            engine::Destroy(entry.indicator.Get());
        }
    }
    m_targetData.clear();
}

int OnScreenIndicators::GetIndicatorIndex(int uniqueID) const {
    for (std::size_t i = 0; i < m_targetData.size(); ++i) {
        if (m_targetData[i].uniqueId == uniqueID) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

void OnScreenIndicators::ToggleIndicator(int indicatorIndex, bool isActive) {
    if (indicatorIndex >= 0 && static_cast<std::size_t>(indicatorIndex) < m_targetData.size()) {
        // Only the flag changes here. The marker follows the next time Place handles the entry.
        m_targetData[static_cast<std::size_t>(indicatorIndex)].active = isActive;
    }
}

// Divides by the largest component, so (2, 4, 1) becomes (0.5, 1, 0.25). The 0 in the list means a
// vector with no positive component comes back unchanged, which also rules out a division by zero.
engine::Vector3 OnScreenIndicators::Vector3Maximize(const engine::Vector3& v) {
    const float largest = std::max({v.x, v.y, v.z, 0.0f});
    return largest > 0.0f ? v / largest : v;
}

void OnScreenIndicators::LateUpdate() {
    // While showing is off, entries are hidden without being evaluated, so no callback fires and
    // their history stays as it was.
    if (!m_showing) {
        for (const OnScreenIndicatorTargetData& entry : m_targetData) {
            HideIndicator(entry);
        }
        return;
    }
    for (OnScreenIndicatorTargetData& entry : m_targetData) {
        SetIndicatorPosition(entry);
    }
}

void OnScreenIndicators::SetIndicatorPosition(OnScreenIndicatorTargetData& entry) {
    const engine::Camera* camera = m_targetCamera.Get();
    // An entry whose target is gone keeps its place in the list with its marker hidden until it is
    // removed. A missing camera is logged once, not every frame.
    if (!entry.target || !entry.indicator || !camera) {
        HideIndicator(entry);
        if (!camera && !m_reportedNoCamera) {
            engine::Log::Warning("OnScreenIndicators: no camera to place indicators with");
            m_reportedNoCamera = true;
        }
        return;
    }
    engine::Vector3 world = entry.target->GetPosition();
    const bool onScreen = InsideViewport(camera->WorldToViewportPoint(world));
    if (!onScreen) {
        if (m_projectDirection) {
            world = ProjectOnScreen(entry, *camera);
        }
        // An exit is reported only after an enter. Nothing here resets the two flags, so each
        // callback runs at most once per entry.
        if (entry.onScreenNotified && !entry.outOfScreenNotified) {
            entry.outOfScreenNotified = true;
            if (entry.ExitScreenCallback) {
                entry.ExitScreenCallback();
            }
        }
    } else {
        // Drops the cached projection, so the next time the target leaves the screen a new point
        // is searched for.
        entry.projectionCalculated = false;
        // Makes Place jump to the position instead of sliding. If the marker is hidden while on
        // screen, Place does not run and the flag survives, so the first off-screen placement also
        // jumps rather than sliding from an old position.
        entry.wasOnScreen = true;
        if (!entry.onScreenNotified) {
            entry.onScreenNotified = true;
            if (entry.EnterScreenCallback) {
                entry.EnterScreenCallback();
            }
        }
        entry.onceOnScreen = true;
    }
    // With both options off, markers show for off-screen targets only. Forcing shows them on
    // screen as well. With m_clearOnScreenExit set, a marker shows until its target has been on
    // screen and left again, and stays hidden off screen from then on.
    const bool hidden = onScreen ? !m_clearOnScreenExit && !entry.forceShowOnScreen
                                 : entry.onceOnScreen && m_clearOnScreenExit;
    if (hidden) {
        HideIndicator(entry);
        return;
    }
    Place(entry, *camera, world);
}

// Walks from the target along its forward direction, one m_projectionStep at a time, to the first
// point inside the viewport. That point is cached and kept while the target stays off screen, even
// if it moves. A failed search is not cached: it returns the target's own position and is repeated
// next frame.
engine::Vector3 OnScreenIndicators::ProjectOnScreen(OnScreenIndicatorTargetData& entry,
                                                    const engine::Camera& camera) const {
    if (entry.projectionCalculated) {
        return entry.projectedPosition;
    }
    const engine::Vector3 start = entry.target->GetPosition();
    const engine::Vector3 step = entry.target->GetForward() * m_projectionStep;
    for (int i = 1; i <= MAX_ITERATIONS; ++i) {
        const engine::Vector3 point = start + step * static_cast<float>(i);
        if (InsideViewport(camera.WorldToViewportPoint(point))) {
            entry.projectedPosition = point;
            entry.projectionCalculated = true;
            return point;
        }
    }
    return start;
}

// The parent's rectangle is preferred, then this object's own. With neither, the size is zero and
// Place hides the marker.
engine::Vector2 OnScreenIndicators::AreaSize() const {
    const engine::Transform* parent = GetTransform()->GetParent();
    const auto* area =
        parent ? parent->GetGameObject()->GetComponent<engine::RectTransform>() : nullptr;
    if (!area) {
        area = GetComponent<engine::RectTransform>();
    }
    if (!area) {
        return {};
    }
    const engine::Rect rect = area->GetRect();
    return {rect.width, rect.height};
}

void OnScreenIndicators::Place(OnScreenIndicatorTargetData& entry, const engine::Camera& camera,
                               const engine::Vector3& world) {
    const engine::Vector3 screenPoint = camera.WorldToScreenPoint(world);
    const engine::Vector2Int screen = engine::Camera::GetScreenSize();
    const engine::Vector2 area = AreaSize();
    if (screen.x <= 0 || screen.y <= 0 || area.x <= 0.0f || area.y <= 0.0f) {
        HideIndicator(entry);
        return;
    }
    const engine::Vector2 pixels(static_cast<float>(screen.x), static_cast<float>(screen.y));
    // Converts pixels to area units, clamps to the buffer and moves the origin to the centre. With
    // an extent of 800, a screen of 1600 and a buffer of 20, pixel 1500 becomes 750 and then 350,
    // while pixel 2000 becomes 1000, is clamped to 780 and ends at 380. The inner max keeps the
    // upper bound from falling below the lower one, which std::clamp does not allow.
    const auto onEdge = [this](float point, float extent, float screenExtent) {
        const float scaled = point * extent / screenExtent;
        return std::clamp(scaled, m_edgeBuffer, std::max(m_edgeBuffer, extent - m_edgeBuffer)) -
               extent / 2.0f;
    };
    const engine::Vector3 target(onEdge(screenPoint.x, area.x, pixels.x),
                                 onEdge(screenPoint.y, area.y, pixels.y), 0.0f);
    engine::Transform& indicator = *entry.indicator->GetTransform();
    if (entry.wasOnScreen) {
        indicator.SetLocalPosition(target);
    } else {
        // The speed is per second when m_framerateIndependent is set and per frame otherwise.
        const float limit =
            m_moveSpeedScaled * (m_framerateIndependent ? engine::Time::DeltaTime() : 1.0f);
        indicator.SetLocalPosition(
            engine::MoveTowards(indicator.GetLocalPosition(), target, limit));
    }
    if (m_rotate) {
        // Measured from straight up: a marker at the top gets 0 degrees, one at the right edge -90
        // and one at the left 90. The template therefore has to point upward when unrotated.
        const float angle = std::atan2(-target.x, target.y) * engine::kRad2Deg;
        indicator.SetLocalRotation(engine::Euler(0.0f, 0.0f, angle));
    }
    if (m_scaleWithDistance) {
        // Distance from the screen centre in screen fractions: 0 at the centre, 0.5 at the middle
        // of an edge, about 0.71 in a corner and more beyond, since the point is not clamped.
        const float d = std::hypot((screenPoint.x - pixels.x / 2.0f) / pixels.x,
                                   (screenPoint.y - pixels.y / 2.0f) / pixels.y);
        const float c =
            std::clamp((m_maxScale - m_minScale) * DOUBLE_SCREEN_SIZE * d,
                       std::min(m_minScale, m_maxScale), std::max(m_minScale, m_maxScale));
        // Inverts the clamped value: c at the minimum gives the maximum scale and c at the maximum
        // gives the minimum, so markers shrink as targets move away from the centre.
        const float k = m_maxScale - c + m_minScale;
        const engine::Vector3 scale(k, k, k);
        indicator.SetLocalScale(
            entry.wasOnScreen ? scale
                              : engine::MoveTowards(indicator.GetLocalScale(), scale, SCALE_SPEED));
    }
    // An entry toggled off is still positioned, so it is already in the right place when switched
    // back on.
    entry.indicator->SetActive(entry.active);
    // Cleared last because both the position and the scale above depend on it.
    entry.wasOnScreen = false;
}

}  // namespace QvGameplay
