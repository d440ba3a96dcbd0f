/*
 * Start finds the panel's rectangle, optionally publishes the canvas, sets up the background and
 * then fits the panel. UpdateSafeArea converts the safe area from screen units to panel units and
 * writes the result as edge offsets.
 */
#include "core/ui/VorlaneCanvas.h"

#include <cmath>

#include "core/facade/Umbrella.h"
#include "engine/input/Input.h"
#include "engine/ui/UiSystem.h"

namespace QvCore::UI {
namespace {

// NaN compares unequal to zero, so without this it would pass the checks in UpdateSafeArea and end
// up in the offsets.
float OrZero(float value) {
    return std::isnan(value) ? 0.0f : value;
}

}  // namespace

VorlaneCanvas::VorlaneCanvas(const VorlaneCanvas& other)
    : Utils::BaseBehaviour(other),
      m_canvas(other.m_canvas),
      m_backgroundImage(other.m_backgroundImage),
      m_bgSprite(other.m_bgSprite),
      m_useTopSafeArea(other.m_useTopSafeArea),
      m_useBottomSafeArea(other.m_useBottomSafeArea),
      m_simulateIphoneX(other.m_simulateIphoneX),
      m_overrideCanvas(other.m_overrideCanvas),
      m_rect(other.m_rect) {}

void VorlaneCanvas::Reflect(engine::TypeBuilder<VorlaneCanvas>& t) {
    t.Field("m_canvas", &VorlaneCanvas::m_canvas)
        .Field("m_backgroundImage", &VorlaneCanvas::m_backgroundImage)
        .Field("m_bgSprite", &VorlaneCanvas::m_bgSprite)
        .Field("m_useTopSafeArea", &VorlaneCanvas::m_useTopSafeArea)
        .Field("m_useBottomSafeArea", &VorlaneCanvas::m_useBottomSafeArea)
        .Field("m_simulateIphoneX", &VorlaneCanvas::m_simulateIphoneX)
        .Field("m_overrideCanvas", &VorlaneCanvas::m_overrideCanvas)
        .Field("m_rect", &VorlaneCanvas::m_rect);
}

void VorlaneCanvas::Start() {
    if (!m_rect) {
        m_rect = GetComponent<engine::RectTransform>();
    }
    if (m_overrideCanvas) {
        Umbrella::Core().SetCanvas(m_canvas.Get());
    }
    ShowBackground();
    UpdateSafeArea();
}

void VorlaneCanvas::ShowBackground() {
    engine::Image* background = m_backgroundImage.Get();
    if (!background) {
        return;
    }
    // Lock yields a shared pointer that keeps the sprite alive while it is handed over; an empty
    // one hides the whole background object.
    if (std::shared_ptr<engine::UiSprite> sprite = m_bgSprite.Lock()) {
        background->SetSprite(std::move(sprite));
    } else {
        background->GetGameObject()->SetActive(false);
    }
}

void VorlaneCanvas::UpdateSafeArea() {
    engine::RectTransform* rect = m_rect.Get();
    if (!rect) {
        return;
    }
    // Stretching the anchors over the parent makes the offsets below distances from the parent's
    // edges.
    rect->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
    const engine::Rect safeArea = engine::SafeArea::Get();
    const float bottom = OrZero(safeArea.yMin());
    const float top = OrZero(safeArea.yMax());
    const float screenHeight = static_cast<float>(engine::Screen::Height());
    // Prevents a division by zero.
    if (screenHeight == 0.0f) {
        return;
    }
    // Read before either offset is written, so both are based on the same height.
    const float panelHeight = rect->GetSize().y;
    const float bottomOffset = bottom / screenHeight * panelHeight;
    // The upper offset is negative, which moves the edge down. For a screen of 2000, a safe area
    // from 100 to 1900 and a panel of 1000, bottom is 50 and top is 950 - 1000 = -50. A top of 0
    // counts as no margin; the formula would otherwise give -1000 and collapse the panel.
    const float topOffset = top != 0.0f ? top / screenHeight * panelHeight - panelHeight : 0.0f;
    if (bottomOffset != 0.0f && m_useBottomSafeArea) {
        rect->SetOffsetMin({0.0f, bottomOffset});
    }
    if (topOffset != 0.0f && m_useTopSafeArea) {
        rect->SetOffsetMax({0.0f, topOffset});
    }
}

}  // namespace QvCore::UI
