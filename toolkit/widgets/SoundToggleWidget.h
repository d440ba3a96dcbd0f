#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay {

// One switch for music and sound effects together; m_on shows while music is on, m_off while
// it is off. Without the audio service it shows "off" and the switch does nothing.
class SoundToggleWidget final : public engine::Behaviour {
    ENGINE_COMPONENT(SoundToggleWidget, "QvGameplay.SoundToggleWidget")
public:
    static void Reflect(engine::TypeBuilder<SoundToggleWidget>& t);

    void UpdateVisuals();
    // The switch's press: both to the opposite of music's state.
    void OnMusicTooglePressed();

    engine::Ref<engine::GameObject> m_on;
    engine::Ref<engine::GameObject> m_off;

protected:
    void Start() override { UpdateVisuals(); }
};

}  // namespace QvGameplay
