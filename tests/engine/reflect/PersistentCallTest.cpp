/*
 * Checks calls bound to a game object by component type name and method name and run later with
 * Invoke. The tests build such calls directly, ask for one per fitting component type, and put one
 * in an interface event, then read the component's fields to see what ran. SetUp registers the
 * component types before each test, so that their names and methods can be found when a call is
 * built.
 */
#include "engine/reflect/PersistentCall.h"

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/scene/fixtures/ContentTypes.h"
#include "engine/ui/UiEvent.h"
#include "support/EngineTest.h"

using content_fixtures::Probe;
using engine::GameObject;
using engine::PersistentCall;

namespace {

// A second type with an Add method, and one taking a float.
class Gauge : public engine::Behaviour {
    ENGINE_COMPONENT(Gauge, "Tests.Gauge")
public:
    int m_count = 0;
    float m_level = 0.0f;
    void Add(int amount) { m_count += amount; }
    void SetLevel(float level) { m_level = level; }
    static void Reflect(engine::TypeBuilder<Gauge>& t) {
        t.Method("Add", &Gauge::Add).Method("SetLevel", &Gauge::SetLevel);
    }
};

class PersistentCallTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        content_fixtures::RegisterContentTypes();
        engine::TypeRegistry::Global().Register<Gauge>();
    }
};

TEST_F(PersistentCallTest, CallsMadeInCodeCheckTheirMethodAndSkipDestroyedTargets) {
    GameObject* target = GameObject::Create("Target");
    auto* probe = target->AddComponent<Probe>();

    const PersistentCall label(target, "Tests.Probe", "SetLabel", std::string("done"));
    ASSERT_TRUE(label.IsValid());
    label.Invoke();
    EXPECT_EQ(probe->m_label, "done");

    engine::ScopedLogCapture capture;
    // SetLabel took a string above, so the integer 3 does not fit it. A wrong argument, an unknown
    // method and an unknown type each leave the call invalid and log one error, three in all.
    EXPECT_FALSE(PersistentCall(target, "Tests.Probe", "SetLabel", 3).IsValid());
    EXPECT_FALSE(PersistentCall(target, "Tests.Probe", "Explode").IsValid());
    EXPECT_FALSE(PersistentCall(target, "Tests.Nothing", "Press").IsValid());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 3u);

    const PersistentCall press(target, "Tests.Probe", "Press");
    // Destroying just the component leaves an object that can still be named in the warning. Once
    // the object is gone too, the last Invoke has no expectation after it: it passes by returning
    // without a crash.
    engine::DestroyImmediate(probe);
    press.Invoke();
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "'Target' has no Tests.Probe"));
    engine::DestroyImmediate(target);
    press.Invoke();
}

TEST_F(PersistentCallTest, CallsByNameGoToEachTypeWithAMethodTakingTheArgument) {
    GameObject* target = GameObject::Create("Target");
    auto* probe = target->AddComponent<Probe>();
    auto* gauge = target->AddComponent<Gauge>();
    // A second Gauge on the same object does not raise the counts below: "Add" still gives two
    // calls, one for Probe and one for Gauge.
    target->AddComponent<Gauge>();
    struct Case {
        const char* method;
        engine::CallArgument argument;
        std::size_t calls;
    };
    // An integer is accepted by a float method (SetLevel gets 3.0), but a float is not cut down
    // for an int method and a number is not turned into text. Press needs no argument, so the 7
    // does not stop it from matching.
    const Case cases[] = {
        {"Add", 2, 2},      {"Add", std::string("two"), 0},
        {"Add", 1.5f, 0},   {"Press", 7, 1},
        {"SetLevel", 3, 1}, {"SetLabel", 3, 0},
        {"Explode", {}, 0},
    };
    for (const Case& c : cases) {
        const std::vector<PersistentCall> calls =
            PersistentCall::ToEach(*target, c.method, c.argument);
        EXPECT_EQ(calls.size(), c.calls) << c.method;
        for (const PersistentCall& call : calls) {
            call.Invoke();
        }
    }
    // The probe got 2 from Add and 1 from Press.
    EXPECT_EQ(probe->m_count, 3);
    EXPECT_EQ(gauge->m_count, 2);
    EXPECT_EQ(gauge->m_level, 3.0f);
}

TEST_F(PersistentCallTest, EventRunsCallsThenListenersAndCopiesOnlyTheCalls) {
    GameObject* target = GameObject::Create("Target");
    auto* probe = target->AddComponent<Probe>();
    engine::UiEvent<> event;
    event.AddPersistentCall(PersistentCall(target, "Tests.Probe", "Add", 10));
    std::vector<int> seen;
    // The listener notes the count it finds. Seeing 10 and not 0 shows that the persistent call
    // had already run.
    const auto token = event.AddListener([&] { seen.push_back(probe->m_count); });

    event.Invoke();
    // The copy adds 10 without reaching the listener, and so does the event once the listener is
    // removed: the count goes 10, 20, 30 while seen keeps its single entry.
    const engine::UiEvent<> copy = event;
    copy.Invoke();
    event.RemoveListener(token);
    event.Invoke();

    EXPECT_EQ(probe->m_count, 30);
    EXPECT_THAT(seen, testing::ElementsAre(10));
}

}  // namespace
