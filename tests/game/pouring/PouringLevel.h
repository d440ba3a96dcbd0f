#pragma once

#include <memory>
#include <string>

#include "core/facade/Umbrella.h"
#include "core/startup/CoreTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/GameTypes.h"
#include "game/config/ConfigParams.h"
#include "game/flow/GameManager.h"
#include "game/flow/ProgressFixture.h"
#include "game/manager/ContainerManager.h"
#include "game/minigames/MinigameContent.h"
#include "toolkit/input/ControlUtils.h"
#include "toolkit/input/InputTypes.h"

namespace pouring_test {

// The shipped main scene and second level (index 1: no tutorial) on the shipped content, at 60
// frames a second with scripted input on the default 1080 x 1920 screen: physics, tweens,
// animators and the interface, and recorded haptics.
class PouringLevel : public flow_test::ProgressFixture {
protected:
    static constexpr double kFrameSeconds = 1.0 / 60.0;

    PouringLevel() {
        SetFrameSeconds(kFrameSeconds);
        auto source = std::make_unique<engine::ScriptedInputSource>();
        script = source.get();
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        GetEngine().AddSystem<engine::UiSystem>();
        GetEngine().AddSystem<engine::PhysicsWorld>();
        GetEngine().AddSystem<engine::TweenSystem>();
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::RegisterCoreTypes(types);
        QvGameplay::RegisterInputTypes(types);
        RegisterGameTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        // Scene builders outlive their tests: other fixtures build a stand-in "Pouring".
        engine::RegisterSceneBuilder("Pouring", [] {
            return std::move(
                engine::ReadSceneFile(engine::LocateResourceRoot(), "Scenes/Pouring").Value());
        });
        ConfigParams::SetInstance(nullptr);
        engine::GameObject* recorder = engine::GameObject::Create("Haptics");
        engine::DontDestroyOnLoad(recorder);
        haptics = recorder->AddComponent<minigame_test::HapticsRecorder>();
        QvCore::Umbrella::InitialiseHapticsUmbrella(haptics);
    }

    void TearDown() override {
        ProgressFixture::TearDown();
        ConfigParams::SetInstance(nullptr);
    }

    // The main scene with the level at `level`, played until the first container stands at
    // the set point.
    void PlayLevel(int level = 1) {
        Progress().OverrideLevel(level);
        ASSERT_TRUE(engine::SceneManager::LoadScene("MainScene"));
        Frames(1);
        QvGameplay::ControlUtils::Configure();
        RunSeconds(GameManager::START_DELAY + 1.0 + ContainerManager::INITIAL_MOVEMENT_DURATION +
                   0.1);
        ASSERT_TRUE(GameManager::Instance()->IsGameStarted());
        ASSERT_NE(ActiveContainer(), nullptr);
    }

    static Container* ActiveContainer() { return ContainerManager::Instance()->ActiveContainer(); }
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }
    std::uint64_t NextFrame() const { return engine::Time::FrameCount() + 1; }

    engine::ScriptedInputSource* script = nullptr;
    minigame_test::HapticsRecorder* haptics = nullptr;
};

}  // namespace pouring_test
