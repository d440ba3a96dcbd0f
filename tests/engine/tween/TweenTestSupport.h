#pragma once

#include "engine/object/Objects.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/Tweens.h"
#include "support/EngineTest.h"

namespace tween_testing {

// A fresh engine with a tween system, on frames of `frameSeconds` (exact in binary).
class TweenTest : public testing_support::EngineTest {
protected:
    explicit TweenTest(double frameSeconds = 0.25) : EngineTest(frameSeconds) {
        tweens = &GetEngine().AddSystem<engine::TweenSystem>();
    }

    engine::Transform* Make(const char* name = "Target") {
        return engine::GameObject::Create(name)->GetTransform();
    }

    engine::TweenSystem* tweens;
};

}  // namespace tween_testing
