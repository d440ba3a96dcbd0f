/*
 * Checks named resource counts from registration through storage to display. A name has to be
 * registered again in each boot, which brings back its stored value, and only then can it be
 * changed. Changes are announced with the new value through a static event, while refused calls
 * return false and leave the counts alone. The widget shows one resource and counts up to a new
 * value over several frames.
 */
#include <gmock/gmock.h>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/storage/Preferences.h"
#include "engine/ui/Text.h"
#include "metagame/progression/ResourcesManager.h"
#include "metagame/progression/ResourcesWidget.h"
#include "metagame/support/ProgramRuns.h"

namespace {

using QvGameplay::ResourcesManager;
using QvGameplay::ResourcesWidget;
using testing::ElementsAre;

using ResourcesTest = metagame_test::ProgramRunsTest;

TEST_F(ResourcesTest, ValuesAboveThirtyTwoBitsSurviveARestart) {
    // 2147483653, just past the signed 32-bit range, so a value cut to 32 bits on its way to
    // storage or back would not match.
    const std::int64_t big = (std::int64_t{1} << 31) + 5;
    Boot();
    ResourcesManager* resources = ResourcesManager::Instance();
    EXPECT_TRUE(resources->RegisterResource("gems"));
    EXPECT_TRUE(resources->OverrideValue("gems", big));
    EXPECT_TRUE(resources->Add("gems", 10));
    engine::Preferences::Save();
    End();

    Boot();
    std::vector<std::int64_t> announced;
    const auto subscription = ResourcesManager::ResourceValueChanged().Subscribe(
        [&announced](const std::string&, std::int64_t value) { announced.push_back(value); });
    resources = ResourcesManager::Instance();
    EXPECT_TRUE(resources->RegisterResource("gems"));
    EXPECT_EQ(resources->GetResource("gems"), big + 10);
    EXPECT_TRUE(resources->Purchase("gems", big + 10));
    EXPECT_EQ(resources->GetResource("gems"), 0);
    EXPECT_FALSE(resources->Purchase("gems", 1));
    // Registering announces the value read back from storage and the purchase announces 0; the
    // refused purchase announces nothing.
    EXPECT_THAT(announced, ElementsAre(big + 10, 0));
    // The event is static and the callback writes to a local vector, so it must not stay
    // subscribed after the test.
    ResourcesManager::ResourceValueChanged().Unsubscribe(subscription);
}

TEST_F(ResourcesTest, RefusedOperationsChangeNothing) {
    Boot();
    // Text where a number belongs: registering still succeeds, the count reads 0 and a warning
    // names the key.
    engine::Preferences::SetString("Resource_tickets", "many");
    ResourcesManager* resources = ResourcesManager::Instance();
    engine::ScopedLogCapture log;
    EXPECT_TRUE(resources->RegisterResource("tickets"));
    EXPECT_EQ(resources->GetResource("tickets"), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Resource_tickets"));
    EXPECT_FALSE(resources->RegisterResource("tickets"));
    EXPECT_FALSE(resources->Add("coins", 5));
    EXPECT_FALSE(resources->Purchase("tickets", -5));
    EXPECT_EQ(resources->GetResource("coins"), 0);
    EXPECT_EQ(resources->GetResource("tickets"), 0);
    // One each for the repeated registration, the gain on an unregistered name, the negative
    // purchase and the read of an unregistered name.
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 4u);

    EXPECT_TRUE(resources->OverrideValue("tickets", std::numeric_limits<std::int64_t>::max() - 1));
    // Only 1 more fits, so adding 5 stops at the largest value instead of wrapping to a negative
    // one.
    EXPECT_TRUE(resources->Add("tickets", 5));
    EXPECT_EQ(resources->GetResource("tickets"), std::numeric_limits<std::int64_t>::max());
}

TEST_F(ResourcesTest, TheWidgetTalliesTowardEachChangeOfItsResource) {
    Boot();
    ResourcesManager* resources = ResourcesManager::Instance();
    resources->RegisterResource("gems");
    resources->RegisterResource("coins");
    engine::GameObject* label = engine::GameObject::Create("Label");
    engine::Text* text = label->AddComponent<engine::Text>();
    engine::GameObject* holder = engine::GameObject::Create("Gems");
    holder->SetActive(false);
    ResourcesWidget* widget = holder->AddComponent<ResourcesWidget>();
    widget->m_currentValue = text;
    widget->m_resource = "gems";
    widget->m_resourcePrefix = "x";
    widget->m_valueDelay = 0.02f;
    holder->SetActive(true);
    m_engine->RunFrames(1);

    // Another resource, so the tally must not move toward 5000.
    resources->Add("coins", 5000);
    resources->Add("gems", 10);
    std::vector<std::int64_t> shown;
    for (int frame = 0; frame < 12; ++frame) {
        m_engine->RunFrames(1);
        // Records changes only. The steps shrink near the goal: 2 while 10 and then 8 are left,
        // and 1 from there on.
        if (shown.empty() || shown.back() != widget->GetShownValue()) {
            shown.push_back(widget->GetShownValue());
        }
    }
    EXPECT_THAT(shown, ElementsAre(2, 4, 5, 6, 7, 8, 9, 10));
    resources->Add("gems", 1990);
    // With false the value is set without a tally, so the text is complete before another frame
    // runs.
    widget->SetValue(2000, false);
    EXPECT_EQ(text->GetText(), "x2,000");
}

}  // namespace
