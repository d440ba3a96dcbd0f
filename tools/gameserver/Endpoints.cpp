/*
 * Picks the handler for a request by its path and method and builds the JSON replies. Route checks
 * path, method and then signature; Authenticate puts the signing player into the exchange, and the
 * signed handlers read and change that copy before writing it to the database. Successful JSON
 * replies pass through Success, which adds the freeze flag, while refusals are built directly. The
 * settings, levels, promotion data, segment ids and freeze flag are shared under m_mutex, which is
 * held only to copy them.
 */
#include <algorithm>
#include <sstream>

#include "tools/gameserver/Exchange.h"
#include "tools/gameserver/GameServer.h"

namespace gameserver {
namespace {

// CreatePlayer refuses any other game_id. The levels route spells the same word on its own, so
// changing one does not change the other.
constexpr const char* kGameId = "crateloft";

// The keys of a player record, with the values of a new player.
Json PlayerDefaults() {
    return {{"country", ""},
            {"push_notification_token", ""},
            {"status", "active"},
            {"last_active", 0},
            {"player_type", "regular_player"},
            {"acquisition", Json::array()},
            {"record_analytics", false},
            {"advertising_id", ""},
            {"vendor_id", ""},
            {"pristine_player", true},
            {"facebook_business_token", ""},
            {"adjust_id", ""}};
}

// The text keys a "PUT users" may change.
constexpr const char* kUpdatableKeys[] = {
    "country",     "push_notification_token", "advertising_id", "vendor_id", "adjust_id", "name",
    "facebook_id", "facebook_business_token"};

Json PlayerDocument(const PlayerRow& player) {
    Json document = {{"object_id", player.playerId},
                     {"object_type", "player"},
                     {"created_on", player.createdOn},
                     {"updated_on", player.updatedOn},
                     {"deleted_on", 0}};
    // Later values win: defaults first, then the stored fields, then last_active from the update
    // time. Because defaults are merged on reading, a key added to them also appears for players
    // stored earlier. A stored field named like one of the keys above would replace it, so the
    // lists of accepted keys must not contain those.
    document.update(PlayerDefaults());
    document.update(player.fields);
    document["last_active"] = player.updatedOn;
    return document;
}

std::string ConsentRecordId(const std::string& playerId) {
    return "gdpr_consent_record_" + playerId;
}

// The record changes whenever a consent is stored: the client keeps a cached copy until a newer
// one comes.
std::int64_t ConsentRecordUpdatedOn(const PlayerRow& player,
                                    const std::vector<ConsentRow>& consents) {
    // Starts from the player's creation, so a record with no consents still has a time.
    std::int64_t updatedOn = player.createdOn;
    for (const ConsentRow& consent : consents) {
        updatedOn = std::max(updatedOn, consent.updatedOn);
    }
    return updatedOn;
}

Json ConsentDocument(const PlayerRow& player, const std::vector<ConsentRow>& consents) {
    Json list = Json::array();
    for (const ConsentRow& consent : consents) {
        list.push_back({{"consent_id", consent.consentId},
                        {"status", consent.status},
                        {"device_time", consent.deviceTime}});
    }
    return {{"object_id", ConsentRecordId(player.playerId)},
            {"object_type", "gdpr_consent_record"},
            {"created_on", player.createdOn},
            {"updated_on", ConsentRecordUpdatedOn(player, consents)},
            {"deleted_on", 0},
            {"consents", list}};
}

// "consent_list" of a consent upload; nothing when an element is not a consent.
std::optional<std::vector<ConsentRow>> ReadConsents(const Json& args) {
    // A single bad element rejects the whole list, so a partly valid upload stores nothing. An
    // empty list is valid and differs from no result.
    const auto list = args.find("consent_list");
    if (list == args.end() || !list->is_array()) {
        return std::nullopt;
    }
    std::vector<ConsentRow> consents;
    for (const Json& element : *list) {
        // is_object() has to come first, because value() throws on anything else. A missing key
        // yields null, which fails its type check like a wrong type does.
        if (!element.is_object() || !element.value("consent_id", Json()).is_string() ||
            !element.value("status", Json()).is_string() ||
            !element.value("device_time", Json()).is_number_integer()) {
            return std::nullopt;
        }
        // updatedOn stays 0 here; UpdateConsents sets it before storing.
        ConsentRow consent{element["consent_id"], element["status"], element["device_time"]};
        if (consent.consentId.empty() ||
            (consent.status != "consented" && consent.status != "refused")) {
            return std::nullopt;
        }
        consents.push_back(std::move(consent));
    }
    return consents;
}

// JSON objects written back to back; nothing when the text is anything else.
std::optional<std::vector<Json>> SplitObjects(const std::string& body) {
    std::istringstream stream(body);
    std::vector<Json> objects;
    // Skipping white space before looking for the end keeps a trailing newline from being parsed
    // as another object. The body {"a":1} {"b":2} gives two objects.
    while ((stream >> std::ws).peek() != std::char_traits<char>::eof()) {
        Json object;
        try {
            // Reads one value and leaves the stream right behind it, ready for the next.
            stream >> object;
        } catch (const Json::exception&) {
            return std::nullopt;
        }
        if (!object.is_object()) {
            return std::nullopt;
        }
        objects.push_back(std::move(object));
    }
    // An empty or blank body counts as malformed, not as zero events.
    if (objects.empty()) {
        return std::nullopt;
    }
    return objects;
}

Json EmptyResources() {
    return {{"hits", Json::object()}, {"order", Json::array()}};
}

bool Is(const std::vector<std::string>& segments, std::initializer_list<const char*> expected) {
    if (segments.size() != expected.size()) {
        return false;
    }
    auto segment = segments.begin();
    for (const char* part : expected) {
        if (*part != '*' && *segment != part) {
            return false;
        }
        ++segment;
    }
    return true;
}

}  // namespace

Reply GameServer::Route(Exchange& exchange) {
    const std::vector<std::string>& path = exchange.segments;
    const std::string& method = exchange.request.method;
    const bool reading = method == "GET" || method == "HEAD";
    struct Endpoint {
        bool matches;
        bool methodFits;
        bool signedOnly;
        Reply (GameServer::*handler)(Exchange&);
    };
    const Endpoint endpoints[] = {
        {Is(path, {"games-settings"}), reading, true, &GameServer::Settings},
        {Is(path, {"users"}), method == "POST", false, &GameServer::CreatePlayer},
        {Is(path, {"users", "facebook-authenticate"}), method == "POST", true,
         &GameServer::AuthenticateSocial},
        {Is(path, {"users", "*"}) && path[1] != "facebook-authenticate", reading || method == "PUT",
         true, &GameServer::PlayerRecord},
        {Is(path, {"gdpr", "consent"}), method == "PUT", true, &GameServer::UpdateConsents},
        {Is(path, {"xpromo", "query"}), reading, true, &GameServer::XPromo},
        {Is(path, {"crateloft", "levels"}), reading, true, &GameServer::Levels},
        {Is(path, {"mopub-impressions"}), method == "POST", true, &GameServer::Impression},
        {Is(path, {"analytics_events"}), method == "POST", true, &GameServer::AnalyticsEvents},
    };
    for (const Endpoint& endpoint : endpoints) {
        if (!endpoint.matches) {
            continue;
        }
        // The first row with a matching path settles the answer, so a known path with a wrong
        // method gets 405, before any signature is looked at, and not 404.
        if (!endpoint.methodFits) {
            return FrontEndError(405, method + " is not served at " + exchange.request.path);
        }
        if (endpoint.signedOnly) {
            // Signed handlers dereference exchange.player without a check, and only a successful
            // Authenticate sets it. A handler on an unsigned row must not use it.
            if (Reply refused = Authenticate(exchange); refused.status != 0) {
                return refused;
            }
        }
        return (this->*endpoint.handler)(exchange);
    }
    return FrontEndError(404, "No endpoint at " + exchange.request.path);
}

// Status 0 when the request is signed by a known player, else the refusal.
Reply GameServer::Authenticate(Exchange& exchange) {
    const Json& payload = exchange.received.payload;
    const auto refuse = [&exchange, this](const std::string& why) {
        exchange.received.signature = ReceivedRequest::Signature::Refused;
        return TwoLevelReply(401, why, Json::object(), Now());
    };
    const Json playerId = payload.value("auth_player_id", Json());
    const Json hash = payload.value("request_data_hash", Json());
    if (!playerId.is_string() || !hash.is_string()) {
        return refuse("The request is not signed");
    }
    std::optional<PlayerRow> player = m_database.FindPlayer(playerId.get<std::string>());
    // The key belongs to the player, so the player has to be found before the hash can be checked.
    // An unknown player and a wrong hash get the same reply.
    if (!player || !SignatureMatches(player->creationKey, exchange.requestData, hash)) {
        return refuse("The request signature does not match");
    }
    // Binds the signature to its address: a request signed for one endpoint is refused at another.
    if (PathOfUrl(exchange.signedUrl) != exchange.request.path) {
        return refuse("The request was signed for another address");
    }
    // On a write, an auth_player_id in the address is optional, but when present it must name the
    // player who signed. GET and HEAD skip this test.
    if (exchange.request.method != "GET" && exchange.request.method != "HEAD" &&
        exchange.request.has_param("auth_player_id") &&
        exchange.request.get_param_value("auth_player_id") != player->playerId) {
        return refuse("The address names another player");
    }
    // Set only after every check has passed, so a refused request never carries a player on to a
    // handler.
    exchange.received.signature = ReceivedRequest::Signature::Valid;
    exchange.player = std::move(player);
    return {0, ""};
}

Reply GameServer::Success(int code, Json resources) {
    bool freeze = false;
    {
        // The lock ends before the reply is built. Callers must have released m_mutex as well,
        // which is why they copy shared data in a block of its own.
        std::lock_guard lock(m_mutex);
        freeze = m_freezeRequests;
    }
    if (freeze) {
        // The key is added only while requests are frozen, beside any extra_data already there;
        // otherwise it is absent, not false.
        resources["extra_data"]["freeze_requests"] = true;
    }
    return TwoLevelReply(code, StatusText(code), resources, Now());
}

Reply GameServer::PlayerReply(int code, const PlayerRow& player, bool withCreationKey) {
    // "hits" maps ids to documents and "order" lists the ids. The consent record travels along as
    // a helper object, read from the database at this moment.
    Json resources = {{"hits", {{player.playerId, PlayerDocument(player)}}},
                      {"order", {player.playerId}},
                      {"helper_objects",
                       {{ConsentRecordId(player.playerId),
                         ConsentDocument(player, m_database.Consents(player.playerId))}}}};
    {
        std::lock_guard lock(m_mutex);
        resources["extra_data"]["segment_ids"] = m_segmentIds;
    }
    // Only CreatePlayer asks for the key, so later replies about the player do not repeat it.
    if (withCreationKey) {
        resources["extra_data"]["creation_key"] = player.creationKey;
    }
    return Success(code, std::move(resources));
}

Reply GameServer::CreatePlayer(Exchange& exchange) {
    const Json& payload = exchange.received.payload;
    const Json installId = payload.value("install_id", Json());
    if (!installId.is_string() || installId.get<std::string>().empty()) {
        return TwoLevelReply(400, "A player needs an install_id", Json::object(), Now());
    }
    if (payload.value("game_id", Json()) != kGameId) {
        return TwoLevelReply(400, "Unknown game", Json::object(), Now());
    }
    // The id and key drawn here count only for a new install. When install_id is already known,
    // PlayerOfInstall returns the stored player, and the reply carries that player's id and key,
    // so repeating the request does not create a second player.
    PlayerRow created;
    created.playerId = RandomHex(16);
    created.installId = installId;
    created.creationKey = RandomHex(32);
    created.createdOn = created.updatedOn = Now();
    // Copied as sent, whatever their type, and only for a new player. Of the three, only vendor_id
    // can be changed later through a PUT.
    for (const char* key : {"locale", "vendor_id", "client_ab_groups"}) {
        if (payload.contains(key)) {
            created.fields[key] = payload[key];
        }
    }
    return PlayerReply(201, m_database.PlayerOfInstall(created), true);
}

Reply GameServer::PlayerRecord(Exchange& exchange) {
    const std::string& method = exchange.request.method;
    // Route lets only GET, HEAD and PUT through to here, so the other branch is the PUT.
    return method == "GET" || method == "HEAD" ? GetPlayer(exchange) : UpdatePlayer(exchange);
}

Reply GameServer::GetPlayer(Exchange& exchange) {
    // The signature proves who is asking, not whose record is named in the path, so the two are
    // compared here.
    if (exchange.segments[1] != exchange.player->playerId) {
        return TwoLevelReply(403, "Another player's record", Json::object(), Now());
    }
    return PlayerReply(200, *exchange.player, false);
}

Reply GameServer::UpdatePlayer(Exchange& exchange) {
    // Changes go to the exchange's copy and reach the database in one write at the end. If a later
    // key is not a text, the early return therefore leaves the stored record as it was, even when
    // earlier keys were already copied.
    PlayerRow& player = *exchange.player;
    if (exchange.segments[1] != player.playerId) {
        return TwoLevelReply(403, "Another player's record", Json::object(), Now());
    }
    for (const char* key : kUpdatableKeys) {
        if (const auto value = exchange.args.find(key); value != exchange.args.end()) {
            if (!value->is_string()) {
                return TwoLevelReply(400, std::string(key) + " must be a text", Json::object(),
                                     Now());
            }
            player.fields[key] = *value;
        }
    }
    if (const auto acquisition = exchange.args.find("acquisition");
        acquisition != exchange.args.end()) {
        // Stored as a list in either case: a single value "a" becomes ["a"].
        player.fields["acquisition"] =
            acquisition->is_array() ? *acquisition : Json::array({*acquisition});
    }
    // Any accepted update clears the flag, even one that changes no other field.
    player.fields["pristine_player"] = false;
    // Derived from the previous update time and not from the clock alone. The same value is stored
    // and sent back, so the reply agrees with the database.
    player.updatedOn = LaterThan(player.updatedOn);
    m_database.UpdatePlayer(player.playerId, player.fields, player.updatedOn);
    return PlayerReply(203, player, false);
}

Reply GameServer::AuthenticateSocial(Exchange& exchange) {
    PlayerRow& player = *exchange.player;
    for (const char* key : {"facebook_id", "facebook_business_token"}) {
        const Json value = exchange.received.payload.value(key, Json());
        // Unlike UpdatePlayer, a missing, empty or non-text value is skipped without an error. The
        // record is written and its time renewed even if both are skipped.
        if (value.is_string() && !value.get<std::string>().empty()) {
            player.fields[key] = value;
        }
    }
    player.updatedOn = LaterThan(player.updatedOn);
    m_database.UpdatePlayer(player.playerId, player.fields, player.updatedOn);
    return PlayerReply(205, player, false);
}

Reply GameServer::UpdateConsents(Exchange& exchange) {
    std::optional<std::vector<ConsentRow>> consents = ReadConsents(exchange.args);
    if (!consents) {
        return TwoLevelReply(400,
                             "consent_list must hold consent_id, status (consented or refused) "
                             "and device_time",
                             Json::object(), Now());
    }
    const PlayerRow& player = *exchange.player;
    // One time for the whole upload, based on the record's current one: with the player created at
    // 100 and consents stored at 120 and 150, it is computed from 150. If the record's time did
    // not move, a client would keep its cached copy.
    const std::int64_t updatedOn =
        LaterThan(ConsentRecordUpdatedOn(player, m_database.Consents(player.playerId)));
    for (ConsentRow& consent : *consents) {
        consent.updatedOn = updatedOn;
    }
    m_database.SetConsents(player.playerId, *consents);
    const std::string id = ConsentRecordId(player.playerId);
    // Read back after storing, so the reply lists all of the player's consents, including those
    // this upload did not mention.
    return Success(203,
                   {{"hits", {{id, ConsentDocument(player, m_database.Consents(player.playerId))}}},
                    {"order", {id}}});
}

Reply GameServer::Settings(Exchange&) {
    Json resources = EmptyResources();
    {
        std::lock_guard lock(m_mutex);
        resources["helper_objects"] = m_settingsHelpers;
        // Set after the helpers are copied, so the settings win over a helper of the same name.
        // Only the copy changes.
        resources["helper_objects"]["settings"] = m_settings;
    }
    return Success(200, std::move(resources));
}

Reply GameServer::Levels(Exchange&) {
    Json resources;
    {
        std::lock_guard lock(m_mutex);
        // A copy, because Success may add to it and takes m_mutex itself.
        resources = m_levels;
    }
    return Success(200, std::move(resources));
}

Reply GameServer::XPromo(Exchange&) {
    Json resources;
    {
        std::lock_guard lock(m_mutex);
        resources = m_xpromo;
    }
    return Success(200, std::move(resources));
}

Reply GameServer::Impression(Exchange& exchange) {
    // The whole argument object is stored as one item, without a look at its contents.
    m_database.AddUploads("mopub-impressions", exchange.player->playerId, {exchange.args}, Now());
    return Success(201, EmptyResources());
}

Reply GameServer::AnalyticsEvents(Exchange& exchange) {
    const Json events = exchange.args.value("events", Json());
    if (!events.is_array()) {
        return TwoLevelReply(400, "events must be a list", Json::object(), Now());
    }
    // Each element becomes its own row, whatever its type; an empty list stores nothing and still
    // succeeds.
    m_database.AddUploads("analytics_events", exchange.player->playerId,
                          std::vector<Json>(events.begin(), events.end()), Now());
    return Success(201, EmptyResources());
}

Reply GameServer::Collect(Exchange& exchange) {
    // Not in Route's table, so the method is checked here. No Authenticate runs before it, so
    // exchange.player must not be used.
    if (exchange.request.method != "POST") {
        return {405, ""};
    }
    // The body is split completely before anything is stored, so one malformed object means 400
    // and no rows.
    const std::optional<std::vector<Json>> events = SplitObjects(exchange.request.body);
    if (!events) {
        return {400, ""};
    }
    m_database.AddUploads("analytics", "", *events, Now());
    return {200, ""};
}

}  // namespace gameserver
