#include "engine/reflect/PersistentCall.h"

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/scene/fixtures/ContentTypes.h"
#include "engine/ui/UiEvent.h"
#include "support/EngineTest.h"

using content_fixtures::Probe;
using engine::GameObject;
using engine::PersistentCall;

namespace {

class PersistentCallTest : public testing_support::EngineTest {
protected:
    void SetUp() override { content_fixtures::RegisterContentTypes(); }
};

TEST_F(PersistentCallTest, CallsMadeInCodeCheckTheirMethodAndSkipDestroyedTargets) {
    GameObject* target = GameObject::Create("Target");
    auto* probe = target->AddComponent<Probe>();

    const PersistentCall label(target, "Tests.Probe", "SetLabel", std::string("done"));
    ASSERT_TRUE(label.IsValid());
    label.Invoke();
    EXPECT_EQ(probe->m_label, "done");

    engine::ScopedLogCapture capture;
    EXPECT_FALSE(PersistentCall(target, "Tests.Probe", "SetLabel", 3).IsValid());
    EXPECT_FALSE(PersistentCall(target, "Tests.Probe", "Explode").IsValid());
    EXPECT_FALSE(PersistentCall(target, "Tests.Nothing", "Press").IsValid());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3u);

    const PersistentCall press(target, "Tests.Probe", "Press");
    engine::DestroyImmediate(probe);
    press.Invoke();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'Target' has no Tests.Probe"));
    engine::DestroyImmediate(target);
    press.Invoke();
}

TEST_F(PersistentCallTest, EventRunsCallsThenListenersAndCopiesOnlyTheCalls) {
    GameObject* target = GameObject::Create("Target");
    auto* probe = target->AddComponent<Probe>();
    engine::UiEvent<> event;
    event.AddPersistentCall(PersistentCall(target, "Tests.Probe", "Add", 10));
    std::vector<int> seen;
    const auto token = event.AddListener([&] { seen.push_back(probe->m_count); });

    event.Invoke();
    const engine::UiEvent<> copy = event;
    copy.Invoke();
    event.RemoveListener(token);
    event.Invoke();

    EXPECT_EQ(probe->m_count, 30);
    EXPECT_THAT(seen, testing::ElementsAre(10));
}

}  // namespace
