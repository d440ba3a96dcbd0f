#pragma once

#include "core/events/Event.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

// A loading overlay that covers the level until it has been generated: fully opaque from its
// creation, its text reads the localised LOADING_TEXT_KEY from its first frame, and its object goes
// when LevelGeneratedEvent is raised. Main thread.
class FakeSplashScreen final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(FakeSplashScreen, "FakeSplashScreen")
public:
    static constexpr const char* LOADING_TEXT_KEY = "LoadingScreen.Loading";

    FakeSplashScreen() = default;
    // A copy subscribes for itself once it wakes.
    FakeSplashScreen(const FakeSplashScreen& other)
        : BaseBehaviour(other), m_text(other.m_text), m_canvasGroup(other.m_canvasGroup) {}

    static void Reflect(engine::TypeBuilder<FakeSplashScreen>& t) {
        t.Field("m_text", &FakeSplashScreen::m_text)
            .Field("m_canvasGroup", &FakeSplashScreen::m_canvasGroup);
    }

    engine::Ref<engine::Text> m_text;
    engine::Ref<engine::CanvasGroup> m_canvasGroup;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    QvCore::Events::Subscription m_levelGenerated;
};
