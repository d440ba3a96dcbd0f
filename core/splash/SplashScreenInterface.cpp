/*
 * Runs the splash and the main-scene load side by side and activates the scene only when both are
 * ready. Initialise subscribes to the two settings events and shows the pop-up; the first event
 * starts the load, and the pop-up's close callback sets m_splashHasFinished. WaitForActivation
 * polls the flags and the load progress once a frame, then lets the scene in. SendCompletedEvent
 * ends the run, called directly or by the canvas event.
 */
#include "core/splash/SplashScreenInterface.h"

#include "core/events/CoreEvents.h"
#include "core/events/GameSettingsEvents.h"
#include "core/facade/Umbrella.h"
#include "core/gamecore/QvLoadGameSettings.h"
#include "core/splash/SplashScreenUI.h"
#include "engine/log/Log.h"
#include "engine/routine/Waits.h"
#include "engine/scene/SceneManager.h"

namespace QvCore::SplashScreen {
namespace {

// Subscribes a member of the splash interface, skipped once the component is gone.
template <class Member>
Events::ScopedSubscription SubscribeMember(Events::Event<>& event, SplashScreenInterface* self,
                                           Member member) {
    return Events::ScopedSubscription(
        event, event.Subscribe([ref = engine::Ref<SplashScreenInterface>(self), member] {
            if (ref) {
                (ref.Get()->*member)();
            }
        }));
}

}  // namespace

// A new setting must be added here as well as in Reflect, or a copied component falls back to its
// default.
SplashScreenInterface::SplashScreenInterface(const SplashScreenInterface& other)
    : Utils::BaseBehaviour(other),
      m_mainSceneName(other.m_mainSceneName),
      m_splashLength(other.m_splashLength),
      m_splashScreenPrefab(other.m_splashScreenPrefab),
      m_waitForCanvasOverride(other.m_waitForCanvasOverride) {}

void SplashScreenInterface::Reflect(engine::TypeBuilder<SplashScreenInterface>& t) {
    t.Field("m_mainSceneName", &SplashScreenInterface::m_mainSceneName)
        .Field("m_splashLength", &SplashScreenInterface::m_splashLength)
        .Field("m_splashScreenPrefab", &SplashScreenInterface::m_splashScreenPrefab)
        .Field("m_waitForCanvasOverride", &SplashScreenInterface::m_waitForCanvasOverride);
}

void SplashScreenInterface::Initialise() {
    Umbrella::Core().SetCanvasDontDestroy();
    // Both events lead to the same handler, so whichever comes first starts the load; a later one
    // finds m_sceneIsLoading set and starts nothing.
    m_timerRunOutSubscription =
        SubscribeMember(QvGameCore::LoadGame::QvLoadGameSettings::OnTimerRunOut(), this,
                        &SplashScreenInterface::OnGameSettingsReceived);
    m_settingsSubscription =
        SubscribeMember(QvGameSettings::GameSettingsEvents::GameSettingsUpdated(), this,
                        &SplashScreenInterface::OnGameSettingsReceived);
    ShowSplash();
    // Holds the load manager until SendCompletedEvent unregisters this object.
    Umbrella::GameCore().RegisterObject(this);
}

void SplashScreenInterface::ShowSplash() {
    engine::GameObject* splashTemplate = m_splashScreenPrefab.Get();
    SplashScreenUI* splash = splashTemplate
                                 ? UI::PopUpBase::ShowPopup<SplashScreenUI>(
                                       *splashTemplate,
                                       [self = engine::Ref<SplashScreenInterface>(this)] {
                                           if (self) {
                                               self->DisableSplash();
                                           }
                                       })
                                 : nullptr;
    if (splash) {
        splash->InitSplash(m_splashLength);
        return;
    }
    engine::Log::Warning(
        "SplashScreenInterface: no splash pop-up could be shown; the splash ends at once");
    // Stands in for the close callback, which cannot come without a pop-up; otherwise MayActivate
    // would stay false.
    m_splashHasFinished = true;
}

void SplashScreenInterface::OnGameSettingsReceived() {
    LoadScene();
    m_hasGameSettings = true;
}

void SplashScreenInterface::DisableSplash() {
    m_splashHasFinished = true;
    if (m_hasGameSettings) {
        LoadScene();
    }
}

void SplashScreenInterface::LoadScene() {
    if (!m_sceneIsLoading) {
        LoadMainScene();
    }
}

void SplashScreenInterface::LoadMainScene() {
    m_sceneIsLoading = true;
    if (m_waitForCanvasOverride) {
        // Subscribed before the load starts, so the new scene's canvas cannot register unheard.
        m_canvasSubscription = SubscribeMember(Events::CoreEvents::OnCanvasChanged(), this,
                                               &SplashScreenInterface::SendCompletedEvent);
    }
    m_asyncOperation = engine::SceneManager::LoadSceneAsync(m_mainSceneName);
    if (!m_asyncOperation) {
        engine::Log::Error("SplashScreenInterface: the main scene '" + m_mainSceneName +
                           "' cannot be loaded");
        return;
    }
    // Activation is held before the wait begins, so a fast load cannot replace the splash early.
    m_asyncOperation->SetAllowSceneActivation(false);
    StartRoutine(WaitForActivation());
}

// All three conditions must hold, in whatever order they come true. With settings in at 0.5 s, the
// splash closed at 2 s and progress at 0.9 after 3 s, the scene activates at about 3 s.
bool SplashScreenInterface::MayActivate() const {
    return m_hasGameSettings && m_splashHasFinished &&
           m_asyncOperation->GetProgress() >= SPLASH_LOAD_VALUE;
}

engine::Routine SplashScreenInterface::WaitForActivation() {
    while (!MayActivate()) {
        co_await engine::WaitForFrame{};
    }
    OnSceneLoadFinished();
}

void SplashScreenInterface::OnSceneLoadFinished() {
    m_asyncOperation->SetAllowSceneActivation(true);
    if (!m_waitForCanvasOverride) {
        SendCompletedEvent();
    }
}

void SplashScreenInterface::SendCompletedEvent() {
    // The canvas event may be raised again; the flag keeps the release and the completion event to
    // one time.
    if (m_completed) {
        return;
    }
    m_completed = true;
    // Released first, so listeners to the completion event run when the splash no longer holds the
    // load manager.
    Umbrella::GameCore().UnregisterObject(this);
    Events::CoreEvents::SendOnSplashScreenCompleted(true);
    m_canvasSubscription.Reset();
}

void SplashScreenInterface::OnDestroy() {
    Utils::BaseBehaviour::OnDestroy();
    m_settingsSubscription.Reset();
    m_timerRunOutSubscription.Reset();
    m_canvasSubscription.Reset();
}

}  // namespace QvCore::SplashScreen
