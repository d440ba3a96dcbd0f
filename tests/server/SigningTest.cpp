/*
 * Checks what the server client puts on the wire to prove who the player is, and how it keeps the
 * player's id and creation key. Most tests make a client, queue a request, tick, and then read the
 * sent payload back through one helper that handles query and body alike. The storage tests
 * instead write to preferences or protected storage before a client is made, and read the same
 * stores afterwards. Because both stores outlive a client, a second one in the same test shows
 * what survives a restart.
 */
#include "core/utils/Hashing.h"
#include "server/AuthPayload.h"
#include "server/ServerTestSupport.h"

namespace server_test {
namespace {

// The signed fields of a payload, as the server reads them from either transport form.
struct SignedFields {
    // Hash and player id are optional so that a missing field can be told from an empty one;
    // missing request data simply reads as empty text.
    std::string requestData;
    std::optional<std::string> hash;
    std::optional<std::string> playerId;
};

SignedFields ReadSigned(const engine::HttpRequest& sent) {
    JsonTree payload = SentPayload(sent);
    SignedFields fields{payload.value("request_data", ""), std::nullopt, std::nullopt};
    if (payload.contains("request_data_hash")) {
        fields.hash = payload["request_data_hash"].get<std::string>();
    }
    if (payload.contains("auth_player_id")) {
        fields.playerId = payload["auth_player_id"].get<std::string>();
    }
    return fields;
}

class SigningTest : public ServerTest {};

TEST_F(SigningTest, AServerHoldingTheCreationKeyRecomputesTheSignatureOfEitherForm) {
    MakeServerWithPlayer();
    std::vector<std::string> verdicts;
    // Plays the game server's part: it computes the HMAC over the request data as received, after
    // unescaping. One character changed by the query form would give another hash and the verdict
    // "refused".
    m_transport->SetResponder([&verdicts](const engine::HttpRequest& sent) {
        const SignedFields fields = ReadSigned(sent);
        const std::string expected =
            QvCore::Utils::Crypto::GetHMAC(kCreationKey, fields.requestData).Value();
        // An absent hash or player id compares unequal to the text, so an unsigned request is
        // refused without a separate check.
        const bool accepted = fields.hash == expected && fields.playerId == "p1";
        verdicts.push_back(accepted ? "accepted" : "refused");
        return engine::ScriptedReply{.body = TwoLevelReply(accepted ? 200 : 401)};
    });
    // The text holds a space, '&', '=', '/' and a non-ASCII letter, each of which has to survive
    // the query's escaping for the hash to match.
    Queue(MakeRequest("GET", "users", {{"text", "a b&c=d/é"}}), "get");
    Queue(MakeRequest("POST", "users", {{"text", "ü"}}), "post");
    Tick();
    EXPECT_THAT(verdicts, testing::ElementsAre("accepted", "accepted"));
    // Each reply is decoded on its own thread: the two entries may finish in either order.
    EXPECT_THAT(m_heard.calls, testing::UnorderedElementsAre("finished:get", "finished:post"));
    // Stops the test here if a send is missing, before the list is indexed.
    ASSERT_EQ(m_transport->Sent().size(), 2u);
    EXPECT_EQ(ReadSigned(m_transport->Sent()[0]).hash->size(), 44u);
}

TEST_F(SigningTest, ARepeatedSendCarriesByteIdenticalDataAndHash) {
    MakeServerWithPlayer();
    // No answer at all (a forced repeat), then an answer.
    m_transport->QueueReply(engine::ScriptedReply{.status = 0, .error = "Connection refused"});
    m_transport->QueueReply(engine::ScriptedReply{.body = TwoLevelReply(200)});
    Queue(MakeRequest("POST", "users", {{"x", 1}}), "r");
    Tick();
    // The wall clock moves on between the two ticks, so a payload stamped or signed afresh for the
    // repeat could show up as a different body. The failed first attempt is not reported to the
    // requester, who hears only the finish.
    m_now += 10'000;
    Tick();
    ASSERT_EQ(m_transport->Sent().size(), 2u);
    EXPECT_EQ(m_transport->Sent()[0].url, m_transport->Sent()[1].url);
    EXPECT_EQ(m_transport->Sent()[0].body, m_transport->Sent()[1].body);
    EXPECT_THAT(m_heard.calls, testing::ElementsAre("finished:r"));
}

TEST_F(SigningTest, BeforeThePlayerExistsRequestsAreUnsignedAndTheInstallIdStaysTheSame) {
    // Nothing is stored yet, so this client has no player and no creation key to sign with.
    MakeServer();
    const std::string installId = m_server->GetInstallID();
    EXPECT_EQ(installId.size(), 44u);
    EXPECT_EQ(m_server->GetGameEditionID(), "android");
    auto creation = MakeRequest("POST", "users");
    creation->forceDoRequest = true;
    Queue(creation, "create");
    Tick();
    ASSERT_EQ(m_transport->Sent().size(), 1u);
    const engine::HttpRequest& sent = m_transport->Sent()[0];
    EXPECT_EQ(sent.url, "https://127.0.0.1:9443/users");
    const SignedFields fields = ReadSigned(sent);
    EXPECT_FALSE(fields.hash.has_value());
    EXPECT_FALSE(fields.playerId.has_value());

    // A later clock and a second client over the same stores: an equal id shows that it was read
    // back and not made anew.
    m_now += 60'000;
    MakeServer();
    EXPECT_EQ(m_server->GetInstallID(), installId);
}

TEST_F(SigningTest, TheQueryFormEscapesWebFormStyleInInsertionOrder) {
    // "b key" comes before "a", so sorting the keys would change the result. The number and the
    // null are written as plain text, and "é" becomes its two UTF-8 bytes, c3 and a9, in
    // lower-case hex.
    const JsonTree payload = {{"b key", "a b&c"}, {"a", 5}, {"n", nullptr}, {"u", "é/?"}};
    EXPECT_EQ(QvServer::Server::SerializePayload(payload),
              "b+key=a+b%26c&a=5&n=null&u=%c3%a9%2f%3f");
}

TEST_F(SigningTest, UnauthenticatedEntriesReplacePayloadEntries) {
    MakeServerWithPlayer();
    auto request = MakeRequest("POST", "users");
    // An entry given here wins over the client's own value of the same name, as "given" does for
    // the install id.
    request->unAuthPayload = {{"install_id", "given"}, {"locale", "en_GB"}};
    Queue(request, "r");
    Tick();
    // at(0) throws when nothing was sent, where plain indexing would be undefined.
    const JsonTree body = JsonTree::parse(m_transport->Sent().at(0).body.value());
    EXPECT_EQ(body["install_id"], "given");
    EXPECT_EQ(body["locale"], "en_GB");
}

TEST_F(SigningTest, APlayerCreationIsSavedOnlyWithAUrlSafeIdAndAKey) {
    struct Case {
        JsonTree resources;
        std::string savedKey;  // empty: nothing saved
    };
    // The rows in order: key beside the order, key inside extra_data, an id with path and query
    // characters, no id at all, and an id without a key. Only the first two may be saved.
    const Case cases[] = {
        {{{"order", {"player-1_x"}}, {"creation_key", "k1"}}, "k1"},
        {{{"order", {"p2"}}, {"extra_data", {{"creation_key", "k2"}}}}, "k2"},
        {{{"order", {"../users?x=1"}}, {"creation_key", "k3"}}, ""},
        {{{"order", JsonTree::array()}, {"creation_key", "k4"}}, ""},
        {{{"order", {"p5"}}}, ""},
    };
    for (const Case& c : cases) {
        // Both stores are emptied before the next client is made, or it would start with the
        // player saved by the row before.
        engine::Preferences::DeleteAll();
        engine::ProtectedStorage(SecretsFile()).DeleteAll();
        MakeServer();
        const auto view = ResponseObjectHandler::FromResources(c.resources, nullptr, 0);
        // Return value, player id and stored key must agree: a refused row leaves no half-saved
        // player.
        EXPECT_EQ(m_server->SaveNewPlayerCreatedAuthDetails(*view), !c.savedKey.empty())
            << c.resources;
        EXPECT_EQ(m_server->GetPlayerID().empty(), c.savedKey.empty()) << c.resources;
        // The key lives only in protected storage.
        EXPECT_EQ(engine::ProtectedStorage(SecretsFile()).GetString("authCreationKey"), c.savedKey);
        EXPECT_FALSE(engine::Preferences::HasKey("authCreationKey"));
    }
}

TEST_F(SigningTest, ALegacyPlainCreationKeyMovesToProtectedStorage) {
    // Has to be written before the client is made, so that the client finds the key in plain
    // preferences.
    engine::Preferences::SetString("authCreationKey", "legacy");
    MakeServer();
    EXPECT_EQ(m_server->GetAuthPlayer().GetAuthCreationKey(), "legacy");
    EXPECT_FALSE(engine::Preferences::HasKey("authCreationKey"));
    // Reads through a new storage object, so the key must have reached the file and not just the
    // client's memory.
    EXPECT_EQ(engine::ProtectedStorage(SecretsFile()).GetString("authCreationKey"), "legacy");
}

}  // namespace
}  // namespace server_test
