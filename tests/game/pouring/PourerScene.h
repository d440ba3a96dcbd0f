#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <vector>

#include "core/facade/Umbrella.h"
#include "core/services/PlayerServices.h"
#include "core/ui/CoreUiTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/UiSystem.h"
#include "game/config/ConfigParams.h"
#include "game/items/Item.h"
#include "game/items/ItemData.h"
#include "game/items/ItemManager.h"
#include "game/items/ItemsTypes.h"
#include "game/minigames/MinigameContent.h"
#include "game/pouring/Pourer.h"
#include "game/pouring/PouringTypes.h"
#include "support/PointerPhysicsScene.h"
#include "toolkit/input/ControlUtils.h"

namespace pouring_test {

using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

// A box of the shipped content over an empty table, at 60 frames a second. The box's target
// point is kTarget.
class PourerScene : public testing_support::PointerPhysicsScene {
protected:
    static constexpr double kFrameSeconds = 1.0 / 60.0;
    static constexpr Vector3 kTarget{0.0f, 5.0f, -3.0f};

    PourerScene() : PointerPhysicsScene(kFrameSeconds) {
        RegisterPouringTypes(engine::TypeRegistry::Global());
        table = GameObject::Create("Table")->GetTransform();
        ItemManager::Instance()->SetTableItemParent(table);
        target = GameObject::Create("Target")->GetTransform();
        target->SetPosition(kTarget);
        FinishSetUp();
    }

    static std::shared_ptr<const ItemData> Kind(const char* name = "Blocks") {
        return engine::Resources::Load<ItemData>(std::string("Configs/Items/") + name);
    }

    // The kind's box made from its template under a parent, sent to kTarget.
    Pourer* MakeBox(std::shared_ptr<const ItemData> kind) {
        GameObject* parent = GameObject::Create("Spawn");
        Pourer* box = engine::Instantiate(*kind->pourerPrefab->GetComponent<Pourer>(),
                                          parent->GetTransform());
        box->InitializePourerPouring(std::move(kind), target);
        return box;
    }
    // A box that has slid in.
    Pourer* ArrivedBox(std::shared_ptr<const ItemData> kind = Kind()) {
        Pourer* box = MakeBox(std::move(kind));
        RunSeconds(Pourer::MOVE_TIME + 0.05);
        EXPECT_FALSE(box->IsMoving());
        return box;
    }

    std::uint64_t NextFrame() const { return engine::Time::FrameCount() + 1; }
    // Runs one frame; the physics steps it ran.
    std::uint64_t Frame() {
        const std::uint64_t before = GetEngine().GetTime().fixedStepCount;
        Frames(1);
        return GetEngine().GetTime().fixedStepCount - before;
    }
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds / kFrameSeconds + 0.5)); }
    // Runs frames until the next one will run no physics step (at 60 frames a second one frame
    // in six has none; the pattern repeats every six frames).
    void RunUntilBeforeAStepLessFrame() {
        int frames = 0;
        while (Frame() != 0) {
            ASSERT_LT(++frames, 12);
        }
        Frames(5);
    }

    // The primary pointer in the next frame, which runs: pressed at kPressPoint, dragged down
    // by `units` scaled units, released. Each returns the physics steps of its frame.
    std::uint64_t Press() {
        m_pointer = kPressPoint;
        script->Press(NextFrame(), 0, m_pointer);
        return Frame();
    }
    std::uint64_t DragDown(float units) {
        m_pointer = {kPressPoint.x, kPressPoint.y - units * kPixelsPerUnit};
        script->Move(NextFrame(), 0, m_pointer);
        return Frame();
    }
    std::uint64_t Release() {
        script->Release(NextFrame(), 0, m_pointer);
        return Frame();
    }

    // Pieces of the table (released pieces go there).
    std::size_t Pieces() const { return table->GetChildCount(); }

    engine::Transform* table = nullptr;
    engine::Transform* target = nullptr;

private:
    Vector2 m_pointer{};
};

}  // namespace pouring_test
