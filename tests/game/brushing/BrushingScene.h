#pragma once

#include <memory>

#include "core/facade/Umbrella.h"
#include "core/ui/CoreUiTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/brushing/BrushingTypes.h"
#include "game/config/ConfigParams.h"
#include "game/config/Layers.h"
#include "game/items/Item.h"
#include "game/items/ItemsTypes.h"
#include "game/levels/LevelPositions.h"
#include "game/levels/LevelsTypes.h"
#include "support/PointerPhysicsScene.h"
#include "toolkit/input/ControlUtils.h"

namespace brushing_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// The clean-up's pieces on their own at 50 frames a second (one physics step a frame), with a
// level's positions (the brush
// spawn point at kSpawn, the shipped limits).
class BrushingScene : public testing_support::PointerPhysicsScene {
protected:
    static constexpr Vector3 kSpawn{0.0f, 0.1f, -2.75f};
    static constexpr float kLimitX = 6.0f;
    static constexpr float kLimitZShelf = 0.5f;
    static constexpr float kLimitZBin = -8.5f;

    BrushingScene() {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        RegisterLevelsTypes(types);
        RegisterBrushingTypes(types);
        positions = GameObject::Create("Positions")->AddComponent<LevelPositions>();
        GameObject* spawn = GameObject::Create("BrushSpawnPoint");
        spawn->GetTransform()->SetPosition(kSpawn);
        positions->m_brushSpawnPoint = spawn->GetTransform();
        positions->limitX = kLimitX;
        positions->limitZShelf = kLimitZShelf;
        positions->limitZBin = kLimitZBin;
        FinishSetUp();
    }

    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds / 0.02 + 0.5)); }

    // The primary pointer in the next frame, which runs.
    void Press() {
        m_pointer = kPressPoint;
        script->Press(engine::Time::FrameCount() + 1, 0, m_pointer);
        Frames(1);
    }
    // Moves the held pointer by scaled units (x right, y up).
    void Drag(float unitsRight, float unitsUp) {
        m_pointer = {m_pointer.x + unitsRight * kPixelsPerUnit,
                     m_pointer.y + unitsUp * kPixelsPerUnit};
        script->Move(engine::Time::FrameCount() + 1, 0, m_pointer);
        Frames(1);
    }
    void Release() {
        script->Release(engine::Time::FrameCount() + 1, 0, m_pointer);
        Frames(1);
    }

    // A loose piece: an Item with a dynamic body and a cube collider on the item layer.
    static Item* Piece(const Vector3& at, const char* name = "Piece") {
        GameObject* piece = GameObject::Create(name);
        piece->SetLayer(Layers::ITEM_INDEX);
        piece->GetTransform()->SetPosition(at);
        piece->GetTransform()->SetLocalScale(Vector3(0.45f, 0.45f, 0.45f));
        piece->AddComponent<engine::BoxCollider>();
        piece->AddComponent<engine::Rigidbody>()->SetUseGravity(false);
        return piece->AddComponent<Item>();
    }

    LevelPositions* positions = nullptr;

private:
    Vector2 m_pointer{};
};

}  // namespace brushing_test
