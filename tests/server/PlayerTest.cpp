/*
 * Builds one player object from a server reply written as JSON and checks it field by field. The
 * reply keeps its hits keyed by id, beside an order list; ResponseObjectHandler turns the parsed
 * tree into objects, and the test takes the player out as a typed pointer. The object types are
 * registered before that step.
 */
#include "server/player/Player.h"

#include <memory>

#include <gtest/gtest.h>

#include "engine/codec/JsonParse.h"
#include "server/ResponseObjectHandler.h"
#include "server/objects/ServerObjectTypes.h"

namespace server_test {
namespace {

using QvServer::Requests::Player;
using QvServer::Server::ResponseObjectHandler;

TEST(PlayerDocumentTest, APlayerHitBecomesAPlayerWithItsAcquisitions) {
    QvServer::Requests::ServerObjectTypes::RegisterAll();
    const auto view = ResponseObjectHandler::FromResources(*engine::ParseJson(R"({
        "hits": {"p1": {"object_type": "player", "object_id": "p1", "updated_on": 7,
            "country": "GB", "push_notification_token": "tok", "last_active": 5000000000,
            "player_type": "regular_player", "record_analytics": true,
            "advertising_id": "HASH", "vendor_id": "V", "pristine_player": true,
            "adjust_id": "adj", "facebook_business_token": "fb", "status": "active",
            "acquisition": [{"status": "done", "source": "s", "source_hash": "sh",
                             "campaign": "c", "campaign_hash": "ch"}]}},
        "order": ["p1"]})"),
                                                           nullptr, 5000);
    // Index 0 is "p1", the only id in the order list. The pointer is asserted first because the
    // checks below dereference it.
    const std::shared_ptr<Player> player = view->GetHitFromIndex<Player>(0);
    ASSERT_TRUE(player);
    EXPECT_EQ(player->objectID, "p1");
    EXPECT_EQ(player->updatedOn, 7);
    EXPECT_EQ(player->country, "GB");
    EXPECT_EQ(player->pushNotificationToken, "tok");
    EXPECT_EQ(player->status, "active");
    // 5000000000 is above 4294967296, so a 32-bit step anywhere on the way would change the value
    // and fail here.
    EXPECT_EQ(player->lastActive, 5000000000);
    EXPECT_EQ(player->playerType, Player::REGULAR_PLAYER);
    EXPECT_TRUE(player->recordAnalytics);
    EXPECT_EQ(player->advertisingID, "HASH");
    EXPECT_EQ(player->vendorID, "V");
    EXPECT_TRUE(player->pristinePlayer);
    EXPECT_EQ(player->facebookBusinessToken, "fb");
    EXPECT_EQ(player->adjustID, "adj");
    ASSERT_EQ(player->acquisition.size(), 1u);
    const Player::Acquisition& acquisition = *player->acquisition.front();
    // One comparison covers five fields: "done", "s", "sh", "c" and "ch" join to "donesshcch".
    // Swapping source and campaign would give "donecshsch".
    EXPECT_EQ(acquisition.status + acquisition.source + acquisition.sourceHash +
                  acquisition.campaign + acquisition.campaignHash,
              "donesshcch");
}

}  // namespace
}  // namespace server_test
