#pragma once

#include <memory>
#include <string>

#include "core/events/Event.h"
#include "core/services/CoreServices.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/routine/Routine.h"
#include "engine/scene/AsyncOperation.h"

namespace QvCore::SplashScreen {

// The splash on the start-up object. Initialise (a start-up step) shows the splash pop-up for
// m_splashLength and holds the load manager; the main scene starts loading, in place of the
// loaded scenes and with its activation held, as soon as the remote settings arrive or their
// wait runs out. It activates once the settings are in, the splash has closed and the load has
// reached 0.9; then, after the main scene's canvas has registered itself (with
// m_waitForCanvasOverride) or at once, the load manager is released and
// CoreEvents::OnSplashScreenCompleted(true) is raised. Main thread.
class SplashScreenInterface final : public Utils::BaseBehaviour, public Services::ISplashScreen {
    ENGINE_COMPONENT(SplashScreenInterface, "QvCore.SplashScreen.SplashScreenInterface")
public:
    static constexpr float SPLASH_LOAD_VALUE = 0.9f;

    SplashScreenInterface() = default;
    // The settings; the copy has started nothing.
    SplashScreenInterface(const SplashScreenInterface& other);

    static void Reflect(engine::TypeBuilder<SplashScreenInterface>& t);

    std::string m_mainSceneName = "MainScene";
    float m_splashLength = 2.0f;
    engine::AssetRef<engine::GameObject> m_splashScreenPrefab;  // a SplashScreenUI pop-up
    bool m_waitForCanvasOverride = true;

    void Initialise() override;
    // Starts the main-scene load unless it has started.
    void LoadScene();

    bool HasGameSettings() const { return m_hasGameSettings; }
    bool HasSplashFinished() const { return m_splashHasFinished; }
    bool IsSceneLoading() const { return m_sceneIsLoading; }

protected:
    void OnDestroy() override;

private:
    void ShowSplash();
    void OnGameSettingsReceived();
    void DisableSplash();
    void LoadMainScene();
    engine::Routine WaitForActivation();
    bool MayActivate() const;
    void OnSceneLoadFinished();
    void SendCompletedEvent();

    bool m_hasGameSettings = false;
    bool m_splashHasFinished = false;
    bool m_sceneIsLoading = false;
    bool m_completed = false;
    std::shared_ptr<engine::AsyncOperation> m_asyncOperation;
    Events::ScopedSubscription m_timerRunOutSubscription;
    Events::ScopedSubscription m_settingsSubscription;
    Events::ScopedSubscription m_canvasSubscription;
};

}  // namespace QvCore::SplashScreen
