/*
 * Checks that pauses are counted across components: with two alive the time scale is 0 and the
 * count is 2, destroying the first object changes nothing in the scale, and destroying the second
 * brings it back to 1.
 */
#include "core/ui/PauseTimeScale.h"

#include "core/CoreTest.h"
#include "engine/object/Objects.h"
#include "engine/time/Time.h"

namespace {

using PauseTimeScaleTest = core_test::CoreTest;

TEST_F(PauseTimeScaleTest, TimeResumesOnlyAfterTheLastPauseGoes) {
    auto* first = engine::GameObject::Create("First")->AddComponent<QvCore::UI::PauseTimeScale>();
    auto* second = engine::GameObject::Create("Second")->AddComponent<QvCore::UI::PauseTimeScale>();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(QvCore::UI::PauseTimeScale::GetPauseCount(), 2);

    engine::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    engine::DestroyImmediate(second->GetGameObject());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(QvCore::UI::PauseTimeScale::GetPauseCount(), 0);
}

}  // namespace
