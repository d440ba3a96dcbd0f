#pragma once

#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

// The capture scene's level-complete overlay: its continue button loads the active scene again
// (in place of every loaded scene). Main thread.
class CPILevelCompleteScreen final : public engine::Behaviour {
    ENGINE_COMPONENT(CPILevelCompleteScreen, "CPILevelCompleteScreen")
public:
    CPILevelCompleteScreen() = default;
    CPILevelCompleteScreen(const CPILevelCompleteScreen& other) : engine::Behaviour(other) {}

    static void Reflect(engine::TypeBuilder<CPILevelCompleteScreen>& t) {
        t.Method("PressedContinue", &CPILevelCompleteScreen::PressedContinue);
    }

    void PressedContinue();
};
