/*
 * Drives an AnimatorHelper over a two-layer state machine and checks that requests and callbacks
 * are kept apart by layer. The fixture puts both components on one object, gives the animator its
 * controller and then lists the state names for the helper. Tests call Play with the layer index
 * as the last argument and advance time in frames of 0.02 s, and the finished callbacks write to
 * the inherited log, whose order is the order of completion.
 */
#include "core/ui/AnimatorHelper.h"

#include "core/ui/UiFixture.h"

namespace {

// Two layers: "Base" with 0.2 s "Show" and "Hide", "Pulse" with a 0.6 s "Beat"; a bool "Lit".
engine::AnimatorControllerPtr TwoLayerController() {
    auto clip = [](float seconds) {
        auto made = std::make_shared<engine::AnimationClip>();
        made->length = seconds;
        return engine::AnimationClipPtr(made);
    };
    auto controller = std::make_shared<engine::AnimatorController>();
    controller->parameters.push_back({"Lit", engine::AnimatorParameterType::Bool, 0.0f});
    controller->layers.push_back(
        {"Base", 1.0f, "", {{"Show", clip(0.2f), 1.0f, {}}, {"Hide", clip(0.2f), 1.0f, {}}}, {}});
    controller->layers.push_back({"Pulse", 1.0f, "", {{"Beat", clip(0.6f), 1.0f, {}}}, {}});
    return controller;
}

class AnimatorHelperTest : public core_test::UiTest {
protected:
    AnimatorHelperTest() {
        engine::GameObject* object = engine::GameObject::Create("Lamp");
        m_animator = object->AddComponent<engine::Animator>();
        m_animator->SetController(TwoLayerController());
        m_helper = object->AddComponent<AnimatorHelper>();
        m_helper->SetStates({"Show", "Hide", "Beat"});
    }

    std::function<void()> Finished(const std::string& name) {
        return [this, name] { m_log.Add(name + ".Finished"); };
    }

    engine::Animator* m_animator;
    AnimatorHelper* m_helper;
};

TEST_F(AnimatorHelperTest, EachLayerCallsBackWhenItsOwnStateFinishes) {
    ASSERT_TRUE(m_helper->Play("Hide", Finished("Hide"), 0.0f, false, 0.0f, 0));
    ASSERT_TRUE(m_helper->Play("Beat", Finished("Beat"), 0.0f, false, 0.0f, 1));
    Frames(12);  // 0.24 s
    EXPECT_EQ(m_log.calls, std::vector<std::string>{"Hide.Finished"});
    EXPECT_EQ(m_helper->GetCurrentStateName(1), "Beat");
    // Together with the first 12 frames this makes 0.64 s, past the 0.6 s of "Beat", and "Hide"
    // must not report a second time.
    Frames(20);
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"Hide.Finished", "Beat.Finished"}));
}

TEST_F(AnimatorHelperTest, AStateOfAnotherLayerIsRefusedAndANewRequestReplacesTheOld) {
    // The helper knows "Beat", but the state lives on layer 1, so a request for layer 0 returns
    // false and drops the callback.
    EXPECT_FALSE(m_helper->Play("Beat", Finished("Wrong layer"), 0.0f, false, 0.0f, 0));
    ASSERT_TRUE(m_helper->Play("Show", Finished("Show"), 0.0f, false, 0.0f, 0));
    ASSERT_TRUE(m_helper->Play("Hide", Finished("Hide"), 0.0f, false, 0.0f, 0));
    // 15 frames are 0.3 s, longer than either 0.2 s clip, so a surviving callback of "Show" would
    // be in the log by now.
    Frames(15);
    EXPECT_EQ(m_log.calls, std::vector<std::string>{"Hide.Finished"});
}

TEST_F(AnimatorHelperTest, ParametersReachTheStateMachine) {
    m_helper->SetBool("Lit", true);
    EXPECT_TRUE(m_animator->GetBool("Lit"));
    ASSERT_EQ(m_helper->GetAnimatorParameters().size(), 1u);
    EXPECT_EQ(m_helper->GetAnimatorParameters()[0].name, "Lit");
}

}  // namespace
