/*
 * These tests put shop and cross-promotion documents through the real client against a local game
 * server, then look at what reaches the callbacks and what a later launch still finds in the
 * cache. Each launch is played by StartGame, which builds a new server client over the same
 * temporary data folder, so that folder and the stored preferences are the link between launches.
 * A test queues its request, drives it with TickAndAwait, pauses the application and starts again
 * to compare. The first test follows records that survive a restart, the second follows a
 * promotion answer that does not.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "core/facade/Umbrella.h"
#include "server/cache/ServerCache.h"
#include "settings/DocumentTypes.h"
#include "settings/economy/InventoryDocuments.h"
#include "settings/economy/Product.h"
#include "settings/economy/ShopDocuments.h"
#include "settings/xpromo/XPromoDocuments.h"
#include "settings/xpromo/XPromoServer.h"
#include "tests/tools/gameserver/GameServerTest.h"
#include "tools/gameserver/Fixtures.h"

namespace gameserver_test {
namespace {

using namespace QvServer::Requests;
using QvServer::Server::ResponseObjectHandler;

// The static local runs its initialiser on the first call alone, so the types are registered once
// per process although each test constructs a new fixture.
void RegisterDocumentTypesOnce() {
    static const bool registered = [] {
        QvGameSettings::RegisterShopAndPromotionTypes();
        return true;
    }();
    static_cast<void>(registered);
}

// The shop, economy and cross-promotion documents through the real client and the local game
// server, with the server cache in the data folder.
class ServerDocumentsTest : public GameServerTest {
protected:
    ServerDocumentsTest() { RegisterDocumentTypesOnce(); }

    // The umbrella was handed m_server in StartGame, so it is reset here as well and the next test
    // does not inherit that client.
    void TearDown() override {
        GameServerTest::TearDown();
        QvCore::Umbrella::Reset();
    }

    // May be called several times in one test. The umbrella is emptied before the new client is
    // made and handed over, and the unchanged folder lets the new cache see what the previous
    // launch left.
    void StartGame() {
        QvCore::Umbrella::Reset();
        MakeServer(Hosts(), std::make_unique<QvServer::Server::ServerCache>(m_folder.Path()));
        QvCore::Umbrella::InitialiseServerUmbrella(m_server, nullptr, nullptr);
    }

    // The result is null both when the id is not cached and when the cached object is of another
    // type, so a non-null answer proves presence and type together.
    template <class T>
    std::shared_ptr<T> Cached(const std::string& id) {
        return std::dynamic_pointer_cast<T>(m_server->GetObjectFromCache(id));
    }
};

TEST_F(ServerDocumentsTest, ShopDocumentsAreCachedWithTheirRecordsAndAVersionChangeKeepsTheBank) {
    StartGame();
    const std::string player = CreatePlayer();
    m_game->SetSettingsHelpers(gameserver::ShopDocuments(kNow, player));
    auto request = MakeRequest("GET", "games-settings");
    // The restart below depends on this flag: it asks for the answer to be kept on disk, where the
    // second launch looks for the product.
    request->cacheToDisk = true;
    std::shared_ptr<Product> product;
    // The callback writes to the local product by reference, which is sound because TickAndAwait
    // runs in the same scope while that variable is alive.
    m_server->QueueRequest(
        request, "", m_heard.Error("settings"),
        [&product](ResponseObjectHandler* view) {
            product = view->GetHelperObject<Product>("product_gems");
        },
        {}, 0, -1);
    TickAndAwait();

    ASSERT_NE(product, nullptr);
    ASSERT_EQ(product->costs.size(), 1u);
    EXPECT_EQ(product->costs[0]->value, 100);
    EXPECT_EQ(product->sideEffects[0]->quantity, 5);
    ASSERT_NE(product->extraData, nullptr);
    EXPECT_TRUE(product->extraData->costFacebookShare);
    EXPECT_EQ(product->extraData->levelUnlockRequirement, 4);
    EXPECT_EQ(product->descriptions->bannerText1, "New");
    // The whole product is flattened here so that the restored copy can be compared in one step,
    // covering fields that are not checked one by one above.
    const engine::JsonTree hash = product->GenerateHashTable(false);
    const auto bank = Cached<Bank>("bank_" + player);
    ASSERT_NE(bank, nullptr);
    EXPECT_EQ(bank->balances.at("coins"), 120);
    // The pause comes before the next StartGame replaces the client, and the new client has
    // nothing but the folder to take the product from.
    m_server->DoOnApplicationPause(true);

    StartGame();
    const auto restored = Cached<Product>("product_gems");
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->GenerateHashTable(false), hash);
    m_server->DoOnApplicationPause(true);

    // A new application version keeps only the bank and the inventory of the old cache.
    engine::Preferences::SetString("authGameEditionVersion", "0.0.1");
    StartGame();
    EXPECT_EQ(Cached<Product>("product_gems"), nullptr);
    ASSERT_NE(Cached<Bank>("bank_" + player), nullptr);
    EXPECT_EQ(Cached<Bank>("bank_" + player)->balances.at("gems"), 5);
    ASSERT_NE(Cached<Inventory>("inventory_" + player), nullptr);
    EXPECT_EQ(Cached<Inventory>("inventory_" + player)->balances.at("crate_gold"), 2);
}

// What the promotion sender handed its delegate.
struct XPromoHeard : XPromoServer::IDelegate {
    // The typed objects are taken out while the handler is at hand: the structure is the first
    // hit, the creative is a helper object looked up by its id.
    void GetXPromoFromServerSuccess(ResponseObjectHandler* objHandler) override {
        calls.push_back("success");
        structure = objHandler->GetHitFromIndex<XPromoStruct>(0);
        creative = objHandler->GetHelperObject<XPromoCreative>("creative_01");
    }
    void GetXPromoCacheFromServer(ResponseObjectHandler*) override { calls.push_back("cache"); }
    void GetXPromoFromServerFail() override { calls.push_back("fail"); }

    std::vector<std::string> calls;
    std::shared_ptr<XPromoStruct> structure;
    std::shared_ptr<XPromoCreative> creative;
};

TEST_F(ServerDocumentsTest, ThePromotionQueryReachesTheDelegateTypedAndIsNotKeptOnDisk) {
    StartGame();
    CreatePlayer();
    XPromoHeard heard;
    XPromoServer sender(heard);
    sender.GetXPromo("x");
    TickAndAwait();

    // The player's creation was received earlier, so the last entry is the promotion query.
    const ReceivedRequest sent = m_game->Received().back();
    EXPECT_EQ(sent.method, "GET");
    EXPECT_EQ(sent.path, "/xpromo/query");
    EXPECT_EQ(sent.signature, ReceivedRequest::Signature::Valid);
    // The "x" given to GetXPromo comes out as the SDK version argument, beside the limit and the
    // sort order that the sender adds itself.
    EXPECT_EQ(sent.args,
              (JsonTree{{"limit", 1000}, {"sort_by", "new"}, {"vorlane_sdk_version", "x"}}));
    // Comparing the whole list also rules out a "cache" or "fail" call before or after the
    // success.
    ASSERT_EQ(heard.calls, std::vector<std::string>{"success"});
    ASSERT_NE(heard.structure, nullptr);
    EXPECT_EQ(heard.structure->maxImpressionsPerSession, 3);
    ASSERT_EQ(heard.structure->orderedCampaigns.size(), 1u);
    EXPECT_EQ(heard.structure->orderedCampaigns[0]->type, "ml");
    EXPECT_FLOAT_EQ(heard.structure->weightedCampaigns[0]->probability, 0.25f);
    ASSERT_NE(heard.creative, nullptr);
    ASSERT_EQ(heard.creative->stages.size(), 1u);
    EXPECT_EQ(heard.creative->stages[0]->timers.size(), 2u);
    m_server->DoOnApplicationPause(true);

    StartGame();
    // The launch before was paused just as in the shop test, so a null here means the promotion
    // answer was not written, not that saving was skipped.
    EXPECT_EQ(m_server->GetObjectFromCache("xpromo"), nullptr);
    EXPECT_EQ(m_server->GetObjectFromCache("creative_01"), nullptr);
}

}  // namespace
}  // namespace gameserver_test
