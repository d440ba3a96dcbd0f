/*
 * Runs the unlock pop-up against a real manager for set lengths of time and checks its two ways of
 * closing: the two-second delay and the close button. Show configures it with cosmetic C and a
 * callback that counts its calls. Each test makes its manager before the pop-up opens, then reads
 * the manager for the award and the counter for repeats.
 */
#include <gtest/gtest.h>

#include "core/ui/PopUpBase.h"
#include "engine/object/Objects.h"
#include "metagame/cosmetics/CosmeticsFixture.h"
#include "metagame/cosmetics/PopUpCosmeticUnlock.h"

namespace cosmetics_test {
namespace {

using QvGameplay::PopUpCosmeticUnlock;

class PopUpCosmeticUnlockTest : public CosmeticsTest {
protected:
    PopUpCosmeticUnlock* Show(bool awardOnClose) {
        auto* popup =
            QvCore::UI::PopUpBase::ShowPopup<PopUpCosmeticUnlock>(PopUpCosmeticUnlock::PREFAB_NAME);
        EXPECT_NE(popup, nullptr) << "the template loads";
        // EXPECT does not end the helper, so a null pop-up has to be skipped here; the tests
        // assert on the returned pointer.
        if (popup) {
            popup->Config(
                c, [this] { ++callbacks; }, true, awardOnClose);
        }
        return popup;
    }

    int callbacks = 0;
};

TEST_F(PopUpCosmeticUnlockTest, AutoCloseAwardsAfterTwoSecondsAndCallsBackOnce) {
    BootWithCanvas();
    CosmeticManager* manager = MakeManager(ThreeCosmetics());
    PopUpCosmeticUnlock* popup = Show(true);
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->AllowHardBackButtonPress());
    EXPECT_EQ(popup->m_displayImage->GetSprite(), c->displayImage);

    Run(1.9);
    EXPECT_FALSE(manager->HasUnlockedCosmetic("C"));
    EXPECT_EQ(callbacks, 0);
    // 1.9 + 0.2 = 2.1 seconds, just past the delay; the checks above ran just short of it.
    Run(0.2);
    EXPECT_TRUE(manager->HasUnlockedCosmetic("C"));
    EXPECT_EQ(manager->GetEquippedCosmetic(), c);
    EXPECT_EQ(callbacks, 1);
    EXPECT_TRUE(popup->IsClosing());
    // The pop-up is already closing, so this press must not call back a second time.
    popup->OnCloseButtonPressed();
    Run(1.0);
    EXPECT_EQ(callbacks, 1);
    EXPECT_EQ(engine::FindObjectOfType<PopUpCosmeticUnlock>(), nullptr);
}

TEST_F(PopUpCosmeticUnlockTest, TheCloseButtonEndsItAtOnceAndTheDelayAddsNothing) {
    for (const bool award : {true, false}) {
        SCOPED_TRACE(award ? "award on close" : "no award");
        BootWithCanvas();
        // Each pass has its own sub key, so C unlocked in the first pass does not count as owned
        // in the second.
        CosmeticManager* manager = MakeManager({{a, b, c}, a, {}, {}, award ? "x" : "y"});
        callbacks = 0;
        PopUpCosmeticUnlock* popup = Show(award);
        ASSERT_NE(popup, nullptr);
        Run(0.5);
        popup->OnCloseButtonPressed();
        popup->OnCloseButtonPressed();
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(manager->HasUnlockedCosmetic("C"), award);
        // 0.5 + 3.0 seconds goes past the two-second mark, so a delay still pending after the
        // button would show as a second callback.
        Run(3.0);
        EXPECT_EQ(callbacks, 1);
        EXPECT_EQ(engine::FindObjectOfType<PopUpCosmeticUnlock>(), nullptr);
        End();
    }
}

}  // namespace
}  // namespace cosmetics_test
