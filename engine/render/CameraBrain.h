#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/VirtualCamera.h"

namespace engine {

// How the brain moves from one virtual camera to the next.
struct CameraBlend {
    enum class Style { Cut, EaseInOut, Linear };
    friend constexpr auto ReflectEnum(Style) {
        return std::array{EnumName<Style>{"Cut", Style::Cut},
                          EnumName<Style>{"EaseInOut", Style::EaseInOut},
                          EnumName<Style>{"Linear", Style::Linear}};
    }
    static void Reflect(TypeBuilder<CameraBlend>& t);

    Style style = Style::EaseInOut;
    float seconds = 2.0f;
};

// Sits beside the real Camera and, after every LateUpdate, puts it where the live virtual
// camera asks. When the live camera changes it blends from what was shown at that moment to the
// new camera's (moving) pose over the default blend; the very first live camera is cut to. Blends
// run on scaled time unless ignoreTimeScale.
class CameraBrain final : public Behaviour {
    ENGINE_COMPONENT(CameraBrain, "CameraBrain")
public:
    static constexpr int kExecutionOrder = 10000;

    CameraBrain() = default;
    static void Reflect(TypeBuilder<CameraBrain>& t);

    const CameraBlend& GetDefaultBlend() const { return m_defaultBlend; }
    void SetDefaultBlend(const CameraBlend& blend) { m_defaultBlend = blend; }
    bool GetIgnoreTimeScale() const { return m_ignoreTimeScale; }
    void SetIgnoreTimeScale(bool ignore) { m_ignoreTimeScale = ignore; }

    VirtualCamera* GetActiveVirtualCamera() const { return m_active.Get(); }
    bool IsBlending() const { return m_blending; }

    // After every other LateUpdate.
    int GetExecutionOrder() const override { return kExecutionOrder; }

protected:
    void LateUpdate() override;

private:
    CameraState CurrentState() const;
    void Apply(const CameraState& state);
    float Ease(float t) const;

    CameraBlend m_defaultBlend{};
    bool m_ignoreTimeScale = false;
    Ref<VirtualCamera> m_active;
    bool m_hasShownLive = false;
    bool m_blending = false;
    CameraState m_blendFrom{};
    float m_blendElapsed = 0.0f;
};

}  // namespace engine
