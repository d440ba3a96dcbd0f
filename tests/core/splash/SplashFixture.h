/*
 * This fixture boots the start-up scene with a small main scene behind it, so that tests can
 * follow the splash from its first frame to the loaded game. The constructor registers both scenes
 * and subscribes to the events of interest, which are written to one call log in the order they
 * happen. A test then calls Boot, advances the frames, and checks the log and the active scene.
 * Several hooks it sets are static, so they are cleared again when a test ends.
 */
#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/CoreEvents.h"
#include "core/gamecore/QvLoadEvents.h"
#include "core/gamecore/QvLoadGameSettings.h"
#include "core/splash/SplashScreenInterface.h"
#include "core/startup/CoreTypes.h"
#include "core/startup/FakeServices.h"
#include "core/startup/StartupScene.h"
#include "core/ui/VorlaneCanvas.h"
#include "engine/content/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Scene.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"

namespace core_test {

// The main scene the splash loads in these tests: a root canvas whose VorlaneCanvas registers
// it as the current canvas when s_overrideCanvas is on.
inline constexpr const char* kTestMainScene = "SplashTestMainScene";

// The flag is one static for the whole test program. The fixture's constructor sets it back to
// true, so a test that turns it off does not affect the next one.
inline bool& TestMainSceneOverridesCanvas() {
    static bool s_override = true;
    return s_override;
}

// The function itself is registered as the scene's builder, so the flag is read when the content
// is built. A test can still change it after the fixture is constructed.
inline engine::SceneContent TestMainSceneContent() {
    engine::SceneContent content;
    std::unique_ptr<engine::GameObject> root = engine::GameObject::CreateDetached("MainCanvas");
    auto* canvas = root->AddComponent<engine::Canvas>();
    auto* vorlaneCanvas = root->AddComponent<QvCore::UI::VorlaneCanvas>();
    vorlaneCanvas->m_canvas = canvas;
    vorlaneCanvas->m_overrideCanvas = TestMainSceneOverridesCanvas();
    content.roots.push_back(std::move(root));
    return content;
}

// The program's start-up scene booted on fake services (a core UI of the real kind), with the
// shipped templates, loading the test main scene.
class SplashTest : public CoreTest {
protected:
    SplashTest() {
        GetEngine().AddSystem<engine::InputSystem>();
        GetEngine().AddSystem<engine::UiSystem>();
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        QvCore::RegisterCoreTypes(engine::TypeRegistry::Global());
        TestMainSceneOverridesCanvas() = true;
        engine::RegisterSceneBuilder(kTestMainScene, TestMainSceneContent);
        // The build list holds scene paths, while the builder is registered under the last part of
        // the path. That part must stay equal to kTestMainScene.
        engine::SceneManager::SetBuildList({"Scenes/StartupScene", "Tests/SplashTestMainScene"});
        QvCore::RegisterStartupScene();

        using QvCore::Events::CoreEvents;
        using QvGameCore::LoadGame::QvLoadEvents;
        Listen(CoreEvents::OnSplashScreenCompleted(), [this](bool fromSplash) {
            m_log.Add(fromSplash ? "SplashCompleted(true)" : "SplashCompleted(false)");
        });
        Listen(QvLoadEvents::LoadScreenClosedEvent(), [this] { m_log.Add("LoadScreenClosed"); });
        // Returning null supplies no event. The factory serves only to log its arguments, for
        // example as "GameLoaded(1,true)".
        QvGameCore::LoadGame::QvLoadGameSettings::SetGameLoadedEventFactory(
            [this](int bootCount, bool received) {
                m_log.Add("GameLoaded(" + std::to_string(bootCount) + "," +
                          (received ? "true" : "false") + ")");
                return nullptr;
            });
    }

    void TearDown() override {
        CoreTest::TearDown();
        // The factory captures this fixture, so it must not outlive the test. The timeout source
        // is not set here, but clearing it spares the tests that set one from doing so.
        QvGameCore::LoadGame::QvLoadGameSettings::SetGameLoadedEventFactory({});
        QvGameCore::LoadGame::QvLoadGameSettings::SetSubsequentBootTimeoutSource({});
    }

    // Boots the start-up scene with these splash settings.
    QvCore::SplashScreen::SplashScreenInterface* Boot(float splashLength = 2.0f,
                                                      bool waitForCanvasOverride = true) {
        QvCore::ServiceFactories factories;
        factories.useStatsManager = [this](QvCore::Services::ISaveDataManager*) {
            return m_useStats;
        };
        QvCore::Bootstrap::SetServiceFactories(std::move(factories));
        // The content is edited while it is still detached. Its components have not started yet,
        // so they see these settings from their first callback on.
        engine::SceneContent content = QvCore::StartupSceneContent();
        // The splash component is looked up on the last root, so this depends on the order in
        // which the start-up scene lists its roots.
        auto* splash =
            content.roots.back()->GetComponent<QvCore::SplashScreen::SplashScreenInterface>();
        splash->m_mainSceneName = kTestMainScene;
        splash->m_splashLength = splashLength;
        splash->m_waitForCanvasOverride = waitForCanvasOverride;
        // Attaching hands each root over to the active scene. The returned splash pointer does not
        // own its object and is valid only while that object exists.
        for (std::unique_ptr<engine::GameObject>& root : content.roots) {
            engine::Lifecycle::AttachTree(std::move(root), *GetEngine().GetActiveScene(), nullptr);
        }
        return splash;
    }

    bool MainSceneIsActive() {
        engine::Scene* active = engine::SceneManager::GetActiveScene();
        return active && active->GetName() == kTestMainScene;
    }

    // Frames of `seconds` at the fixture's 0.02 s per frame.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }

    testing_support::CallLog m_log;
    // The fake writes to m_log and takes its address here, so m_log has to be declared before it.
    std::shared_ptr<FakeUseStats> m_useStats = std::make_shared<FakeUseStats>(&m_log);

private:
    template <class... Args, class Listener>
    void Listen(QvCore::Events::Event<Args...>& event, Listener listener) {
        // Each subscription is stored together with its event, so that it can be ended without the
        // test naming the event again.
        m_subscriptions.emplace_back(event, event.Subscribe(std::move(listener)));
    }

    // Declared after m_log and therefore destroyed before it, so the listeners that write to the
    // log are gone first.
    std::vector<QvCore::Events::ScopedSubscription> m_subscriptions;
};

}  // namespace core_test
