#pragma once

#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

// Holds game time still while it exists: the time scale is 0 from its creation (and again every
// frame) until it is destroyed, which puts back the scale it found.
class TimeStopper final : public engine::Behaviour {
    ENGINE_COMPONENT(TimeStopper, "TimeStopper")
public:
    static void Reflect(engine::TypeBuilder<TimeStopper>&) {}

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    float m_timeScale = 1.0f;
};
