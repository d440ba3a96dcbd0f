#pragma once

#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

enum class CanvasScaleMode {
    ConstantPixelSize,    // one canvas unit is scaleFactor pixels
    ScaleWithScreenSize,  // the reference resolution is fitted to the screen
};

enum class ScreenMatchMode {
    MatchWidthOrHeight,  // a logarithmic blend between fitting the width (0) and the height (1)
    Expand,              // the whole reference resolution stays visible
    Shrink,              // the reference resolution covers the screen
};

constexpr auto ReflectEnum(CanvasScaleMode) {
    return std::array{
        EnumName<CanvasScaleMode>{"ConstantPixelSize", CanvasScaleMode::ConstantPixelSize},
        EnumName<CanvasScaleMode>{"ScaleWithScreenSize", CanvasScaleMode::ScaleWithScreenSize}};
}
constexpr auto ReflectEnum(ScreenMatchMode) {
    return std::array{
        EnumName<ScreenMatchMode>{"MatchWidthOrHeight", ScreenMatchMode::MatchWidthOrHeight},
        EnumName<ScreenMatchMode>{"Expand", ScreenMatchMode::Expand},
        EnumName<ScreenMatchMode>{"Shrink", ScreenMatchMode::Shrink}};
}

// The scale of a root canvas: how many pixels one canvas unit covers. Read by its Canvas at
// every layout pass. Main thread.
class CanvasScaler final : public Component {
    ENGINE_COMPONENT(CanvasScaler, "CanvasScaler")
public:
    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler&) = default;
    static void Reflect(TypeBuilder<CanvasScaler>& t);

    CanvasScaleMode GetScaleMode() const { return m_scaleMode; }
    void SetScaleMode(CanvasScaleMode mode) { m_scaleMode = mode; }
    float GetScaleFactor() const { return m_scaleFactor; }
    void SetScaleFactor(float factor) { m_scaleFactor = factor; }
    Vector2 GetReferenceResolution() const { return m_referenceResolution; }
    void SetReferenceResolution(Vector2 resolution) { m_referenceResolution = resolution; }
    ScreenMatchMode GetScreenMatchMode() const { return m_matchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { m_matchMode = mode; }
    // 0 fits the width, 1 the height; clamped to [0, 1].
    float GetMatchWidthOrHeight() const { return m_matchWidthOrHeight; }
    void SetMatchWidthOrHeight(float match);

    // Pixels per canvas unit for a screen of this size (pixels); 1 for a degenerate setting.
    float ComputeScaleFactor(Vector2 screenSize) const;

private:
    CanvasScaleMode m_scaleMode = CanvasScaleMode::ConstantPixelSize;
    float m_scaleFactor = 1.0f;
    Vector2 m_referenceResolution{800.0f, 600.0f};
    ScreenMatchMode m_matchMode = ScreenMatchMode::MatchWidthOrHeight;
    float m_matchWidthOrHeight = 0.0f;
};

}  // namespace engine
