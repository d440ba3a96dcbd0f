#pragma once

#include <memory>

#include "core/facade/Umbrella.h"
#include "core/ui/CoreUiTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/GameObject.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/config/ConfigParams.h"
#include "game/items/ItemsTypes.h"
#include "support/EngineTest.h"
#include "support/HapticsRecorder.h"
#include "toolkit/input/ControlUtils.h"

namespace testing_support {

// Game pieces on their own: scripted input on a screen 1000 pixels wide at 100 dpi (10 pixels
// are one scaled pointer unit), the interface, physics and tweens, the engine's, core interface
// and item types, the shipped resources, the default tuning and recorded haptics. A scene adds
// its own types and objects, then calls FinishSetUp.
class PointerPhysicsScene : public EngineTest {
protected:
    static constexpr float kPixelsPerUnit = 10.0f;
    static constexpr engine::Vector2 kPressPoint{500.0f, 1000.0f};

    explicit PointerPhysicsScene(double frameSeconds = 0.02) : EngineTest(frameSeconds) {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        script = source.get();
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        GetEngine().AddSystem<engine::UiSystem>();
        GetEngine().AddSystem<engine::PhysicsWorld>();
        GetEngine().AddSystem<engine::TweenSystem>();
        script->SetScreen(1, 1000, 2000, 100.0f);
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::UI::RegisterCoreUiTypes(types);
        RegisterItemsTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        config = std::make_shared<ConfigParams>();
        ConfigParams::SetInstance(config);
        QvCore::Umbrella::Reset();
        haptics = engine::GameObject::Create("Haptics")->AddComponent<HapticsRecorder>();
        QvCore::Umbrella::InitialiseHapticsUmbrella(haptics);
    }

    // Runs the first frame and configures the pointer scaling for it.
    void FinishSetUp() {
        Frames(1);
        QvGameplay::ControlUtils::Configure();
    }

    void TearDown() override {
        EngineTest::TearDown();
        ConfigParams::SetInstance(nullptr);
        QvCore::Umbrella::Reset();
    }

    engine::ScriptedInputSource* script = nullptr;
    std::shared_ptr<ConfigParams> config;
    HapticsRecorder* haptics = nullptr;
};

}  // namespace testing_support
