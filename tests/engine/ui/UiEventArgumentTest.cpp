#include <string>

#include "engine/scene/fixtures/ContentTypes.h"
#include "engine/ui/UiEvent.h"
#include "support/EngineTest.h"

namespace {

using content_fixtures::Probe;
using engine::GameObject;
using engine::PersistentCall;

class UiEventArgumentTest : public testing_support::EngineTest {
protected:
    void SetUp() override { content_fixtures::RegisterContentTypes(); }
};

// Raised calls get the event's argument, the others keep their own; a copy keeps which is
// which, and the JSON form marks raised calls in place of an argument.
TEST_F(UiEventArgumentTest, RaisedCallsGetTheEventsArgument) {
    GameObject* target = GameObject::Create("Target");
    auto* probe = target->AddComponent<Probe>();
    engine::UiEvent<std::string> event;
    event.AddPersistentCall(PersistentCall(target, "Tests.Probe", "SetLabel", std::string()), true);
    event.AddPersistentCall(PersistentCall(target, "Tests.Probe", "Press"));

    const engine::UiEvent<std::string> copy = event;
    copy.Invoke("raised");
    EXPECT_EQ(probe->m_label, "raised");
    EXPECT_EQ(probe->m_count, 1);

    const engine::JsonTree json = engine::Codec<engine::UiEvent<std::string>>::Write(event);
    ASSERT_EQ(json.size(), 2u);
    EXPECT_EQ(json[0].value("raised", false), true);
    EXPECT_FALSE(json[0].contains("argument"));
    EXPECT_FALSE(json[1].contains("raised"));
}

}  // namespace
