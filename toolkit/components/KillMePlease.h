#pragma once

#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay {

// Destroys its own object m_killTime seconds after it wakes (m_onAwake) or starts.
class KillMePlease final : public engine::Behaviour {
    ENGINE_COMPONENT(KillMePlease, "QvGameplay.KillMePlease")
public:
    static void Reflect(engine::TypeBuilder<KillMePlease>& t) {
        t.Field("m_onAwake", &KillMePlease::m_onAwake)
            .Field("m_killTime", &KillMePlease::m_killTime);
    }

    bool m_onAwake = true;
    float m_killTime = 0.0f;

protected:
    void Awake() override;
    void Start() override;
};

// Hides the mouse pointer every frame.
class HideCursor final : public engine::Behaviour {
    ENGINE_COMPONENT(HideCursor, "QvGameplay.HideCursor")
public:
    static void Reflect(engine::TypeBuilder<HideCursor>&) {}

protected:
    void Update() override;
};

}  // namespace QvGameplay

// Spins its object in its own axes: 60 degrees a second about down, 30 about left, 12 about back.
class RotateFlareHolder final : public engine::Behaviour {
    ENGINE_COMPONENT(RotateFlareHolder, "RotateFlareHolder")
public:
    static void Reflect(engine::TypeBuilder<RotateFlareHolder>&) {}

protected:
    void Update() override;
};
