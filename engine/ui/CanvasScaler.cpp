/*
 * Works out how many pixels one canvas unit covers, from a fixed factor or from the screen's ratio
 * to a reference resolution. Unusable input gives 1, so callers can divide by the result.
 */
#include "engine/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    m_matchWidthOrHeight = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(Vector2 screenSize) const {
    float scale = m_scaleFactor;
    if (m_scaleMode == CanvasScaleMode::ScaleWithScreenSize) {
        if (m_referenceResolution.x <= 0.0f || m_referenceResolution.y <= 0.0f ||
            screenSize.x <= 0.0f || screenSize.y <= 0.0f) {
            return 1.0f;
        }
        const Vector2 ratio = screenSize / m_referenceResolution;
        switch (m_matchMode) {
            case ScreenMatchMode::MatchWidthOrHeight:
                // Blending logarithms treats doubling and halving as equal: ratios 2 and 0.5 at
                // match 0.5 give 1, where a plain average would give 1.25.
                scale = std::exp2(
                    std::lerp(std::log2(ratio.x), std::log2(ratio.y), m_matchWidthOrHeight));
                break;
            case ScreenMatchMode::Expand:
                scale = std::min(ratio.x, ratio.y);
                break;
            case ScreenMatchMode::Shrink:
                scale = std::max(ratio.x, ratio.y);
                break;
        }
    }
    // Also catches a fixed factor that is zero, negative or not finite.
    return scale > 0.0f && std::isfinite(scale) ? scale : 1.0f;
}

}  // namespace engine
