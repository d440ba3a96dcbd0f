/*
 * Builds the triangles of a sprite or plain rectangle, whole or partly filled. Populate picks a
 * single quad, a shortened quad or a fan around the centre. Each of them takes its texture
 * coordinates from UvAt relative to the full rectangle, so a partial fill uncovers the picture
 * instead of squeezing it.
 */
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiMeshBuilder.h"

namespace engine {
namespace {

// Where a ray from the rectangle's centre at angle (radians, counter-clockwise from +x) leaves it.
Vector2 EdgePoint(const Rect& rect, float angle) {
    const Vector2 half = rect.size() * 0.5f;
    const float cosine = std::cos(angle);
    const float sine = std::sin(angle);
    // The distance along the ray to the vertical sides; a ray nearly parallel to them never meets
    // them, so infinity leaves the choice to the other pair. For a 200 x 100 rectangle at angle 0
    // this gives 100.
    const float toSide = std::abs(cosine) > 1e-6f ? half.x / std::abs(cosine) : INFINITY;
    const float toTopOrBottom = std::abs(sine) > 1e-6f ? half.y / std::abs(sine) : INFINITY;
    const float distance = std::min(toSide, toTopOrBottom);
    return rect.center() + Vector2(cosine, sine) * distance;
}

float OriginAngle(FillOrigin origin) {
    constexpr float kQuarter = std::numbers::pi_v<float> * 0.5f;
    switch (origin) {
        case FillOrigin::Bottom:
            return -kQuarter;
        case FillOrigin::Right:
            return 0.0f;
        case FillOrigin::Top:
            return kQuarter;
        case FillOrigin::Left:
            return 2.0f * kQuarter;
    }
    return 0.0f;
}

// The angles of the rectangle's corners strictly between start and end (start < end).
std::vector<float> CornerAnglesBetween(const Rect& rect, float start, float end) {
    // The angle of the top right corner, from which symmetry gives the other three; a square gives
    // a quarter of pi.
    const float corner = std::atan2(rect.height, rect.width);
    constexpr float kPi = std::numbers::pi_v<float>;
    const float base[] = {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner};
    std::vector<float> angles;
    // The angles can be negative, so the walk begins at the whole turn at or below start. From
    // -pi/2 to 0 on a square, turn is -2 pi and only the bottom right corner, at -pi/4, is kept.
    for (float turn = std::floor(start / (2.0f * kPi)) * 2.0f * kPi; turn < end;
         turn += 2.0f * kPi) {
        for (float angle : base) {
            if (angle + turn > start && angle + turn < end) {
                angles.push_back(angle + turn);
            }
        }
    }
    std::sort(angles.begin(), angles.end());
    return angles;
}

}  // namespace

void Image::SetFillAmount(float amount) {
    m_fillAmount = std::clamp(amount, 0.0f, 1.0f);
}

void Image::Populate(UiMeshBuilder& builder) {
    if (m_sprite) {
        builder.SetTexture(m_sprite->texture);
    }
    const Rect& rect = builder.GetRect();
    // Testing for full and empty first means the radial fill gets a sweep strictly between zero
    // and a whole turn.
    if (m_type == ImageType::Simple || m_fillAmount >= 1.0f) {
        builder.AddQuad(rect, UvAt(rect, {rect.xMin(), rect.yMin()}),
                        UvAt(rect, {rect.xMax(), rect.yMax()}));
    } else if (m_fillAmount <= 0.0f) {
        return;
    } else if (m_fillMethod == FillMethod::Radial360) {
        PopulateRadialFill(builder, rect);
    } else {
        PopulateLinearFill(builder, rect);
    }
}

void Image::PopulateLinearFill(UiMeshBuilder& builder, const Rect& rect) const {
    Rect filled = rect;
    if (m_fillMethod == FillMethod::Horizontal) {
        filled.width = rect.width * m_fillAmount;
        // The quad grows from the left unless the origin is Right. At 0.25 of a width of 200 it is
        // 50 wide, and Right moves it to start 50 before the right edge.
        if (m_fillOrigin == FillOrigin::Right) {
            filled.x = rect.xMax() - filled.width;
        }
    } else {
        filled.height = rect.height * m_fillAmount;
        if (m_fillOrigin == FillOrigin::Top) {
            filled.y = rect.yMax() - filled.height;
        }
    }
    builder.AddQuad(filled, UvAt(rect, {filled.xMin(), filled.yMin()}),
                    UvAt(rect, {filled.xMax(), filled.yMax()}));
}

void Image::PopulateRadialFill(UiMeshBuilder& builder, const Rect& rect) const {
    const float sweep = m_fillAmount * 2.0f * std::numbers::pi_v<float>;
    const float origin = OriginAngle(m_fillOrigin);
    // Walk counter-clockwise from the lower angle to the higher one.
    const float start = m_fillClockwise ? origin - sweep : origin;
    const float end = m_fillClockwise ? origin : origin + sweep;
    // For a clockwise quarter from Top on a square, start is 0 and end is pi/2. The fan is the
    // centre, the middle of the right side, the top right corner and the middle of the top.
    std::vector<UiLocalVertex> fan;
    const auto add = [&](Vector2 point) { fan.push_back({point, UvAt(rect, point)}); };
    add(rect.center());
    add(EdgePoint(rect, start));
    // Without the corners, the straight edge between two rim points would cut them off.
    for (float angle : CornerAnglesBetween(rect, start, end)) {
        add(EdgePoint(rect, angle));
    }
    add(EdgePoint(rect, end));
    builder.AddFan(fan);
}

Vector2 Image::UvAt(const Rect& rect, Vector2 local) const {
    // A rectangle without width or height gives fraction 0 instead of dividing by zero.
    const Vector2 fraction{rect.width > 0.0f ? (local.x - rect.x) / rect.width : 0.0f,
                           rect.height > 0.0f ? (local.y - rect.y) / rect.height : 0.0f};
    if (!m_sprite || !m_sprite->texture || m_sprite->texture->GetWidth() == 0 ||
        m_sprite->texture->GetHeight() == 0) {
        return {fraction.x, 1.0f - fraction.y};
    }
    const Rect& pixels = m_sprite->pixelRect;
    const Vector2 size{static_cast<float>(m_sprite->texture->GetWidth()),
                       static_cast<float>(m_sprite->texture->GetHeight())};
    // Local y goes up while sprite pixels count down from the top, hence the flip. For a pixelRect
    // of x 64, y 0, 64 x 64 in a 256 x 256 texture, the centre maps to (0.375, 0.125).
    return {(pixels.x + fraction.x * pixels.width) / size.x,
            (pixels.y + (1.0f - fraction.y) * pixels.height) / size.y};
}

}  // namespace engine
