/*
 * Loads the widget prefab from the resource root and checks that it shows the bank's balance and
 * tallies to the next one.
 */
#include <gtest/gtest.h>

#include "engine/content/EngineTypes.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Text.h"
#include "metagame/bank/BankFixture.h"
#include "metagame/bank/BankTypes.h"
#include "metagame/bank/CoinWidget.h"

namespace {

using QvGameplay::BaseBank;

class CoinWidgetTemplateTest : public bank_test::BankTest {
protected:
    CoinWidgetTemplateTest() : BankTest(1.0 / 32.0) {
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        // The types are registered before the prefab is instantiated, so that its components are
        // known when it loads.
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        QvGameplay::RegisterBankTypes(engine::TypeRegistry::Global());
        texts->texts[QvGameplay::CoinWidget::MONEY_FORMAT] = "#,##0";
    }
};

TEST_F(CoinWidgetTemplateTest, TheShippedWidgetShowsTheBalanceWithTheMoneyFormatAndTallies) {
    BaseBank::Instance()->AddMoney(12345, "none", "collect");
    engine::GameObject* widget = engine::Resources::Instantiate("Prefabs/Widgets/CoinWidget");
    ASSERT_NE(widget, nullptr);
    const engine::Text* amount =
        widget->GetTransform()->Find("Panel/Amount")->GetGameObject()->GetComponent<engine::Text>();
    ASSERT_NE(amount, nullptr);
    // The balance was there before the widget, so it shows at once with no tally.
    EXPECT_EQ(amount->GetText(), "12,345");

    Frames(1);
    BaseBank::Instance()->AddMoney(100, "none", "collect");
    // Forty frames of 1/32 s make 1.25 s, enough for the tally of 100 to end and for the later
    // frame that stops the sound.
    Frames(40);
    EXPECT_EQ(amount->GetText(), "12,445");
    EXPECT_EQ(log.Count("Play(TallyUp,2,force)"), 1);
    EXPECT_EQ(log.Count("Stop(2)"), 1);
}

}  // namespace
