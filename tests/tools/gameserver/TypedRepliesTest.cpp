/*
 * This test checks that a player reply is turned into typed objects and that its additional data
 * is published as an event. A consent is sent first, then the player is fetched, and the record is
 * read in the fetch callback. Meanwhile the fixture gathers each ExtraData event in m_extraData,
 * from the player's creation onwards.
 */
#include "server/cache/ServerCache.h"
#include "server/events/ServerEvents.h"
#include "server/requests/GDPRConsentRecord.h"
#include "tests/tools/gameserver/GameServerTest.h"

namespace gameserver_test {
namespace {

using QvServer::Events::ServerEvents;
using QvServer::Requests::GDPRConsentRecord;

class TypedRepliesTest : public GameServerTest {
protected:
    // The event is reached through the class and outlives the fixture, while the handler holds
    // this; left subscribed, it would write to a destroyed object.
    void TearDown() override {
        ServerEvents::ExtraData().Unsubscribe(m_extraDataSubscription);
        GameServerTest::TearDown();
    }

    std::vector<JsonTree> m_extraData;
    // Declared after m_extraData, so the vector exists before the handler can be called.
    QvCore::Events::Subscription m_extraDataSubscription = ServerEvents::ExtraData().Subscribe(
        [this](const JsonTree& extra) { m_extraData.push_back(extra); });
};

TEST_F(TypedRepliesTest, AFetchedPlayerBringsItsConsentRecordTypedAndItsSegmentsAsExtraData) {
    MakeServer(Hosts(), std::make_unique<QvServer::Server::ServerCache>(m_folder.Path()));
    m_game->SetSegmentIds({"new_players", "eu"});
    const std::string player = CreatePlayer();
    auto consent = MakeRequest(
        "PUT", "gdpr",
        {{"consent_list",
          {{{"consent_id", "device_constent"}, {"status", "refused"}, {"device_time", kNow}}}}});
    consent->action = "consent";
    Queue(consent, "consent");
    TickAndAwait();

    std::shared_ptr<GDPRConsentRecord> record;
    auto fetch = MakeRequest("GET", "users", {{"player_ids", {player}}});
    fetch->uriObject = player;
    m_server->QueueRequest(
        fetch, "", m_heard.Error("fetch"),
        [&record](QvServer::Server::ResponseObjectHandler* view) {
            // Asked for by type, without an id, unlike the helper objects that are looked up by
            // name.
            record = view->GetHelperObject<GDPRConsentRecord>();
        },
        {}, 0, -1);
    TickAndAwait();

    ASSERT_TRUE(record);
    ASSERT_EQ(record->consents.size(), 1u);
    EXPECT_EQ(record->consents[0]->consentID, "device_constent");
    EXPECT_EQ(record->consents[0]->status, "refused");
    EXPECT_EQ(record->consents[0]->deviceTime, kNow);
    // The creation and the fetch both carried the player's segments.
    ASSERT_GE(m_extraData.size(), 2u);
    EXPECT_EQ(m_extraData.front()["segment_ids"], JsonTree({"new_players", "eu"}));
    EXPECT_EQ(m_extraData.back()["segment_ids"], JsonTree({"new_players", "eu"}));
    EXPECT_FALSE(m_extraData.front().contains("freeze_requests"));
}

}  // namespace
}  // namespace gameserver_test
