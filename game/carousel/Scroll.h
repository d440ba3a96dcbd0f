#pragma once

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Vector.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/carousel/ISelectable.h"

// Base of the touch carousels: a drag of the primary pointer moves the row (m_scrollRect)
// sideways within the range measured on the shelf, and coasts after the release; a press and
// release without dragging on an entry chooses it. Pointer positions are scaled pointer units
// (QvGameplay::ControlUtils), times scaled seconds. Dormant until the derived carousel allows
// scrolling; its per-frame work stops while the component is disabled. Main thread.
class Scroll : public QvCore::Utils::BaseBehaviour {
public:
    static constexpr float MIN_SCROLL_MAGNITUDE = 0.001f;
    static constexpr float MAX_RAY_DIST = 1000.0f;
    // Share of the screen width at which the range ray is cast.
    static constexpr float START_WIDTH = 0.25f;

    static void Reflect(engine::TypeBuilder<Scroll>& t);

    // The current press has become a drag.
    bool IsScrolling() const { return m_isScrolling; }
    bool CanScroll() const { return m_canScroll; }
    // Measures the range on the "FakeShelf" layer through the main camera and hands its start to
    // the item and container managers as their drag bounds; false, and nothing changed, without
    // a hit.
    bool CalculateRectStart();
    // Keeps the row's x within [m_rectEnd - m_scrollStop, m_rectStart].
    void ClampStrollRect();
    // A chosen entry ends scrolling (the base forbids it).
    virtual void DisableScrolling();

    engine::Transform* GetScrollRect() const { return m_scrollRect.Get(); }
    float RectStart() const { return m_rectStart; }
    float RectEnd() const { return m_rectEnd; }
    float ScrollStop() const { return m_scrollStop; }
    float PaddingGap() const { return m_paddingGap; }

protected:
    Scroll() = default;
    // A copy keeps the settings and starts idle.
    Scroll(const Scroll& other);

    void Start() final;
    void Update() final;
    // The derived carousel's first-frame work; empty in the base.
    virtual void ScrollStart() {}

    engine::Ref<engine::Transform> m_scrollRect;
    float m_paddingGap = 1.0f;
    float m_margin = 0.0f;
    bool m_canScroll = false;
    float m_rectStart = 0.0f;
    float m_rectEnd = 0.0f;
    float m_scrollStop = 0.0f;

private:
    void Scrolling();
    void Drag(const engine::Vector3& pointer, float deltaTime);
    void Coast(float deltaTime);
    void Selection();
    void FindPendingChoice();
    void MoveRow(float deltaX);

    engine::Vector3 m_delta{};
    engine::Vector3 m_previousTouchPos{};
    engine::Vector3 m_startTouchPos{};
    engine::Ref<ISelectable> m_iSelectable;
    bool m_onSelectContainer = false;
    bool m_isScrolling = false;
    float m_lerpTime = 0.0f;
    float m_startLerpTime = 0.0f;
    bool m_hasMoved = false;
};
