/*
 * Ties JSON keys of the player record and its nested acquisition entries to C++ members. A key's
 * spelling here must match what the server sends, and a member left out of these lists has no tie
 * to JSON.
 */
#include "server/player/Player.h"

namespace QvServer::Requests {

void Player::Acquisition::AddMappings(MappingBuilder<Acquisition>& m) {
    m.Map("status", &Acquisition::status)
        .Map("source", &Acquisition::source)
        .Map("source_hash", &Acquisition::sourceHash)
        .Map("campaign", &Acquisition::campaign)
        .Map("campaign_hash", &Acquisition::campaignHash);
}

void Player::AddMappings(MappingBuilder<Player>& m) {
    // The Base call brings in the mappings of ServerObjectDocument; Acquisition has no such
    // parent, so its list stands alone.
    m.Base<ServerObjectDocument>()
        .Map("country", &Player::country)
        .Map("push_notification_token", &Player::pushNotificationToken)
        .Map("status", &Player::status)
        .Map("last_active", &Player::lastActive)
        .Map("player_type", &Player::playerType)
        .Map("acquisition", &Player::acquisition)
        .Map("record_analytics", &Player::recordAnalytics)
        .Map("advertising_id", &Player::advertisingID)
        .Map("vendor_id", &Player::vendorID)
        .Map("pristine_player", &Player::pristinePlayer)
        .Map("facebook_business_token", &Player::facebookBusinessToken)
        .Map("adjust_id", &Player::adjustID);
}

}  // namespace QvServer::Requests
