/*
 * Checks several small components that act by themselves once frames run: timed self-destruction,
 * a steady turn, a hidden cursor and a chunk with an end point. The tests build an object, step
 * the engine and look at the object or at the engine's state.
 */
#include "engine/input/Input.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/math/Rotation.h"
#include "support/EngineTest.h"
#include "toolkit/components/Deprecated.h"
#include "toolkit/components/KillMePlease.h"

namespace {

using engine::GameObject;

class SmallComponentsTest : public testing_support::EngineTest {};

TEST_F(SmallComponentsTest, KillMePleaseDestroysAtTheEndOfItsFirstFrameOrLater) {
    GameObject* atStart = GameObject::Create("AtStart");
    // The object is inactive while the component is added, so the fields are set before activation
    // wakes it.
    atStart->SetActive(false);
    atStart->AddComponent<QvGameplay::KillMePlease>()->m_onAwake = false;
    atStart->SetActive(true);
    GameObject* later = GameObject::Create("Later");
    later->SetActive(false);
    // 0.1 s is five frames of 0.02 s: still alive after the first frame, gone after the sixth.
    later->AddComponent<QvGameplay::KillMePlease>()->m_killTime = 0.1f;
    later->SetActive(true);
    // A reference turns false when its object is destroyed, while the raw pointer would dangle.
    engine::Ref<GameObject> first(atStart);
    engine::Ref<GameObject> second(later);
    Frames(1);
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    Frames(5);
    EXPECT_FALSE(second);
}

TEST_F(SmallComponentsTest, TheFlareHolderTurnsAboutItsOwnAxes) {
    GameObject* flare = GameObject::Create("Flare");
    flare->AddComponent<RotateFlareHolder>();
    Frames(1);
    const float dt = 0.02f;
    // One frame turns by 1.2, 0.6 and 0.24 degrees. Quaternion products depend on their order, so
    // the factors must stay in this sequence.
    const engine::Quaternion expected = engine::AngleAxis(dt * 60.0f, engine::vec3::down) *
                                        engine::AngleAxis(dt * 30.0f, engine::vec3::left) *
                                        engine::AngleAxis(dt * 12.0f, engine::vec3::back);
    // A quaternion and its negative are the same rotation, hence the absolute value.
    EXPECT_NEAR(std::abs(glm::dot(flare->GetTransform()->GetRotation(), expected)), 1.0f, 1e-5f);
}

TEST_F(SmallComponentsTest, HideCursorKeepsThePointerHidden) {
    GetEngine().AddSystem<engine::InputSystem>(std::make_unique<engine::ScriptedInputSource>());
    GameObject::Create("Cursor")->AddComponent<QvGameplay::HideCursor>();
    // Shown again after the component was created, so it has to be the following frame that hides
    // it.
    engine::Input::SetCursorVisible(true);
    Frames(1);
    EXPECT_FALSE(engine::Input::IsCursorVisible());
}

TEST_F(SmallComponentsTest, AChunkTurnsItsEndWithItsObject) {
    GameObject* piece = GameObject::Create("Piece");
    auto* chunk = piece->AddComponent<QvGameplayDeprecated::Chunk>();
    chunk->SetEndPoint({0, 0, 5});
    // A quarter turn about up carries z onto x, so the end point (0, 0, 5) becomes (5, 0, 0).
    piece->GetTransform()->SetRotation(engine::AngleAxis(90.0f, engine::vec3::up));
    EXPECT_NEAR(chunk->EndPoint().x, 5.0f, 1e-4f);
    EXPECT_NEAR(chunk->EndPointForward().x, 1.0f, 1e-4f);
    engine::Ref<GameObject> alive(piece);
    chunk->HandleCleanChunks();
    Frames(1);
    EXPECT_FALSE(alive);
    EXPECT_NE(QvGameplayDeprecated::ScenarioManager::Instance(), nullptr);
}

}  // namespace
