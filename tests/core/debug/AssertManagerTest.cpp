/*
 * Drives the assert manager through its dialog: errors go in by HandleError, buttons are pressed
 * through OnClick().Invoke(), and the tests read back the message, the pending count and the
 * engine's time scale. The fixture sets the scale to 0.5 before it creates the manager, so a
 * restored scale differs both from the 0 of an open dialog and from the 1 that a test writes in
 * between.
 */
#include "core/debug/AssertManager.h"

#include <gtest/gtest.h>

#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "support/EngineTest.h"

namespace {

using QvCore::Debug::AssertDialog;
using QvCore::Debug::AssertManager;

class AssertManagerTest : public testing_support::EngineTest {
protected:
    AssertManagerTest() {
        engine::Time::SetTimeScale(0.5f);
        manager = engine::GameObject::Create("AssertManager")->AddComponent<AssertManager>();
    }

    // Gives null for a dialog that exists but is inactive, so a pointer from before a button press
    // says nothing about what shows now; ask again after each press.
    AssertDialog* Shown() {
        AssertDialog* dialog = manager->Dialog();
        return dialog && dialog->GetGameObject()->IsActiveSelf() ? dialog : nullptr;
    }

    AssertManager* manager = nullptr;
};

TEST_F(AssertManagerTest, DialogHoldsTimeAtZeroAndIgnoreSuppressesTheAssert) {
    manager->HandleError("CORE", "boom");
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->GetGameObject()->GetName(), "Assert");
    EXPECT_EQ(Shown()->Message(), "CORE\nboom");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    // A scale written while the dialog is up lasts at most until the next frame, and it does not
    // become the value restored on closing: that is still 0.5, not 1.0.
    engine::Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    Shown()->IgnoreButton()->OnClick().Invoke();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);

    // Ignoring covers identifier and message together. The same pair is dropped without being
    // queued, while "AUDIO" with the same message still shows.
    manager->HandleError("CORE", "boom");
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(manager->PendingCount(), 0u);
    manager->HandleError("AUDIO", "boom");
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Message(), "AUDIO\nboom");
}

// Assertions raised while one shows wait their turn; closing shows the next one; an ignored
// identifier still in the queue is skipped.
TEST_F(AssertManagerTest, QueuedAssertsShowOneAtATime) {
    manager->HandleError("CORE", "first");
    manager->HandleError("CORE", "second");
    manager->HandleError("CORE", "first");
    manager->HandleError("CORE", "third");
    // The first assert shows at once, so three of the four wait. The repeated "first" is queued
    // too, since nothing is ignored yet.
    EXPECT_EQ(manager->PendingCount(), 3u);

    Shown()->IgnoreButton()->OnClick().Invoke();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Message(), "CORE\nsecond");
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    // Closing "second" reaches the queued "first", ignored by now, so "third" comes up instead.
    Shown()->CloseButton()->OnClick().Invoke();
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(Shown()->Message(), "CORE\nthird");

    Shown()->CloseButton()->OnClick().Invoke();
    EXPECT_EQ(Shown(), nullptr);
    EXPECT_EQ(manager->PendingCount(), 0u);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
}

TEST_F(AssertManagerTest, DestroyingTheDialogOrTheManagerLeavesTimeRunning) {
    manager->HandleError("CORE", "boom");
    ASSERT_NE(Shown(), nullptr);
    engine::Destroy(Shown()->GetGameObject());
    Frames(1);
    EXPECT_EQ(manager->Dialog(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);

    manager->HandleError("CORE", "again");
    ASSERT_NE(Shown(), nullptr);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);

    // The dialog outlives a destroyed manager; its buttons still let time go on.
    AssertDialog* dialog = Shown();
    // Shown() reads through the manager, so the dialog pointer has to be fetched before the
    // manager is destroyed.
    engine::Destroy(manager->GetGameObject());
    Frames(1);
    dialog->CloseButton()->OnClick().Invoke();
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
}

}  // namespace
