#pragma once

#include "core/events/Event.h"
#include "core/ui/UIAnimator.h"
#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "toolkit/input/TouchArea.h"

// The capture scene's hint: its animator (on an object of its own) plays the hint in at the
// wake, out while a finger is down on the touch surface and in again when it lifts; the scene's
// completion hides the hint's object. Main thread.
class CPIFTUE final : public engine::Behaviour {
    ENGINE_COMPONENT(CPIFTUE, "CPIFTUE")
public:
    static constexpr const char* ANIM_CPI_FTUE_IN = "CPI_FTUE_In";
    static constexpr const char* ANIM_CPI_FTUE_OUT = "CPI_FTUE_Out";

    CPIFTUE() = default;
    CPIFTUE(const CPIFTUE& other) : engine::Behaviour(other), m_uiAnimator(other.m_uiAnimator) {}

    static void Reflect(engine::TypeBuilder<CPIFTUE>& t) {
        t.Field("m_uiAnimator", &CPIFTUE::m_uiAnimator);
    }

    engine::Ref<QvCore::UI::UIAnimator> m_uiAnimator;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Play(const char* state);
    void OnInput(QvGameplay::TouchArea::PressType press);

    QvCore::Events::ScopedSubscription m_inputSubscription;
    QvCore::Events::ScopedSubscription m_completeSubscription;
};
