#pragma once

#include "core/events/Event.h"
#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"

// The capture scene's canvas: hides the level-complete overlay at its wake and shows it when the
// scene's completion event is raised. Main thread.
class CPICanvas final : public engine::Behaviour {
    ENGINE_COMPONENT(CPICanvas, "CPICanvas")
public:
    CPICanvas() = default;
    CPICanvas(const CPICanvas& other)
        : engine::Behaviour(other), m_levelCompleteScreen(other.m_levelCompleteScreen) {}

    static void Reflect(engine::TypeBuilder<CPICanvas>& t) {
        t.Field("m_levelCompleteScreen", &CPICanvas::m_levelCompleteScreen);
    }

    engine::Ref<engine::GameObject> m_levelCompleteScreen;

protected:
    void Awake() override;
    void OnDestroy() override { m_completeSubscription.Reset(); }

private:
    void ShowLevelComplete();

    QvCore::Events::ScopedSubscription m_completeSubscription;
};
