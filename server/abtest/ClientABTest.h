#pragma once

#include <string>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/DataAsset.h"

namespace QvServer::ClientAB {

struct ClientABTestGroup {
    std::string clientID;
    float weight = 0.0f;

    static void Reflect(engine::TypeBuilder<ClientABTestGroup>& t) {
        t.Field("clientID", &ClientABTestGroup::clientID)
            .Field("weight", &ClientABTestGroup::weight);
    }
};

// One experiment decided on the device; its groups are lettered "A", "B", ... in list order.
struct ClientABTest {
    bool assignPlayers = true;
    // The test id.
    std::string brannexID;
    std::vector<ClientABTestGroup> groups;

    static void Reflect(engine::TypeBuilder<ClientABTest>& t) {
        t.Field("assignPlayers", &ClientABTest::assignPlayers)
            .Field("brannexID", &ClientABTest::brannexID)
            .Field("groups", &ClientABTest::groups);
    }
};

// The client A/B tests of the game (authored data).
class ClientABTestScriptable : public engine::DataAsset {
    ENGINE_DATA_ASSET(ClientABTestScriptable, "QvServer.ClientAB.ClientABTestScriptable")
public:
    std::vector<ClientABTest> clientABTests;

    static void Reflect(engine::TypeBuilder<ClientABTestScriptable>& t) {
        t.Field("clientABTests", &ClientABTestScriptable::clientABTests);
    }
};

}  // namespace QvServer::ClientAB
