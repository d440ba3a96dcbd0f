/*
 * These tests check which requests the local game server accepts as signed by the player's
 * creation key, and that a refused request leaves the stored data alone. CreatePlayer comes first
 * in each test, since it gives the client the key that later requests are signed with. The tests
 * then compare three views: the callbacks heard by the client, the signature verdict on the
 * received request, and the player's record on the server. Wrong signatures are made by presetting
 * the hash, by removing the key, or by replaying a good payload at another address.
 */
#include <httplib.h>

#include "engine/storage/Preferences.h"
#include "tests/tools/gameserver/GameServerTest.h"

namespace gameserver_test {
namespace {

using testing::ElementsAre;

class SigningTest : public GameServerTest {};

TEST_F(SigningTest, SignedRequestsOfBothTransportFormsAreAcceptedWithTheirArguments) {
    MakeServer(Hosts());
    const std::string player = CreatePlayer();
    ASSERT_FALSE(player.empty());
    // A GET carries its payload in the query, a space as "+", an ampersand escaped.
    Queue(MakeRequest("GET", "games-settings", {{"limit", 1000}, {"note", "a b&c=d/é"}}), "get");
    TickAndAwait();
    auto put = MakeRequest("PUT", "users", {{"country", "GB"}, {"advertising_id", "AD 1"}});
    // Names the player whose record the update is for; the same id is used below to find that
    // record.
    put->uriObject = player;
    Queue(put, "put");
    TickAndAwait();

    EXPECT_THAT(m_heard.calls, ElementsAre("finished:create", "finished:get", "finished:put"));
    const std::vector<ReceivedRequest> received = m_game->Received();
    ASSERT_EQ(received.size(), 3u);
    // The creation cannot be signed, as the key is first obtained through it. The two requests
    // after it are.
    EXPECT_EQ(received[0].signature, ReceivedRequest::Signature::None);
    EXPECT_EQ(received[1].signature, ReceivedRequest::Signature::Valid);
    EXPECT_EQ(received[1].args["note"], "a b&c=d/é");
    EXPECT_EQ(received[2].signature, ReceivedRequest::Signature::Valid);
    EXPECT_EQ(received[2].method, "PUT");
    const auto stored = m_game->Data().FindPlayer(player);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->fields["country"], "GB");
    EXPECT_EQ(stored->fields["advertising_id"], "AD 1");
    // This field is not among those sent in the update, so it shows that the update merged into
    // the record and did not replace it.
    EXPECT_EQ(stored->fields["locale"], "en_GB");
    EXPECT_EQ(stored->creationKey, m_server->GetAuthPlayer().GetAuthCreationKey());
}

TEST_F(SigningTest, ATamperedOrMissingSignatureIsRefusedAndTheRecordStaysUnchanged) {
    MakeServer(Hosts());
    const std::string player = CreatePlayer();
    const std::string key = m_server->GetAuthPlayer().GetAuthCreationKey();
    struct Case {
        const char* name;
        std::string presetHash;  // sent instead of the client's own signature
        bool withoutKey;         // the client lost its creation key
    };
    // An empty presetHash is read in two ways. With withoutKey false the loop fills in a signature
    // made under another key; with withoutKey true it stays empty and nothing is signed.
    const Case cases[] = {
        {"a signature that is no HMAC of anything", std::string(43, 'A') + "=", false},
        {"the signature of other request data", gameserver::Sign(key, R"({"args":{}})"), false},
        {"a signature under another key", "", false},
        {"no signature at all", "", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The client is rebuilt after the stored key is blanked so that it starts without one. The
        // key is not put back, so this case has to stay last in the table.
        if (c.withoutKey) {
            engine::ProtectedStorage(SecretsFile()).SetString("authCreationKey", "");
            MakeServer(Hosts());
        }
        auto request = MakeRequest("PUT", "users", {{"country", c.name}});
        request->uriObject = player;
        request->requestHash = c.presetHash;
        if (c.presetHash.empty() && !c.withoutKey) {
            request->requestHash = gameserver::Sign("another key", "anything");
        }
        // Errors pile up over the cases because m_heard is not cleared, so each pass checks for
        // exactly one more than before.
        const std::size_t before = m_heard.errors.size();
        Queue(request, "put");
        TickAndAwait();
        ASSERT_EQ(m_heard.errors.size(), before + 1);
        EXPECT_EQ(m_heard.errors.back()["code"], 401);
        EXPECT_EQ(m_game->Received().back().signature, ReceivedRequest::Signature::Refused);
        // The country is set by nothing but these refused requests, so an empty value shows that
        // neither this case nor an earlier one was written.
        EXPECT_EQ(m_game->Data().FindPlayer(player)->fields.value("country", ""), "");
    }
}

TEST_F(SigningTest, ASignedPayloadSentToAnotherAddressIsRefused) {
    MakeServer(Hosts());
    const std::string player = CreatePlayer();
    auto put = MakeRequest("PUT", "users", {{"country", "GB"}});
    put->uriObject = player;
    Queue(put, "put");
    TickAndAwait();
    // Taken as the server received it, signature included, so the replay differs from an accepted
    // request in its address and not in its content.
    const gameserver::Json signedPayload = m_game->Received().back().payload;
    ASSERT_EQ(m_game->Received().back().signature, ReceivedRequest::Signature::Valid);

    // A plain HTTPS client stands in for the game client, which would sign the request afresh. It
    // needs the test's own CA file to accept the local server's certificate.
    httplib::SSLClient replay("127.0.0.1", m_game->Port());
    replay.set_ca_cert_path(trusted.caFile.c_str());
    const auto answer = replay.Put("/gdpr/consent?auth_player_id=" + player, signedPayload.dump(),
                                   "application/json");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status, 401);
    EXPECT_EQ(m_game->Received().back().signature, ReceivedRequest::Signature::Refused);
    EXPECT_TRUE(m_game->Data().Consents(player).empty());
}

TEST_F(SigningTest, ARepeatedCreationForTheSameInstallGivesTheSamePlayerAndKey) {
    MakeServer(Hosts());
    const std::string first = CreatePlayer();
    const std::string firstKey = m_server->GetAuthPlayer().GetAuthCreationKey();
    // The same install asks again (its first answer lost): the same player and key come back.
    const std::string again = CreatePlayer();
    EXPECT_EQ(again, first);
    EXPECT_EQ(m_server->GetAuthPlayer().GetAuthCreationKey(), firstKey);
    // Another install gets a player of its own.
    engine::Preferences::SetString("authInstallId", "");
    // With both the install id and the player id blank, the client made next counts as a new
    // install; keeping the install id would bring the first player back.
    engine::Preferences::SetString("authPlayerId", "");
    MakeServer(Hosts());
    const std::string other = CreatePlayer();
    EXPECT_NE(other, first);
    // Three creations were asked for, but the repeated one added no record, which leaves two.
    EXPECT_EQ(m_game->Data().Players().size(), 2u);
}

}  // namespace
}  // namespace gameserver_test
