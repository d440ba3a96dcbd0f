#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/ReflectFwd.h"

namespace engine {

// A directional light (a sun): it shines along its object's forward axis. The first enabled one
// lights the scene; without one the render settings' default light does.
class Light final : public Behaviour {
    ENGINE_COMPONENT(Light, "Light")
public:
    Light() = default;
    static void Reflect(TypeBuilder<Light>& t);

    const Color& GetColor() const { return m_color; }
    void SetColor(const Color& color) { m_color = color; }
    float GetIntensity() const { return m_intensity; }
    void SetIntensity(float intensity) { m_intensity = intensity; }

    // The first enabled light on an active object; nullptr when none.
    static Light* GetSun();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Color m_color{1.0f, 0.97f, 0.92f, 1.0f};
    float m_intensity = 1.0f;
};

}  // namespace engine
