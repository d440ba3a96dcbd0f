#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/services/ServerServices.h"
#include "engine/codec/JsonTree.h"
#include "server/abtest/ClientABTest.h"

namespace QvServer::Server {
class ServerInterface;
}

namespace QvServer::ClientAB {

// Draws the client A/B groups of a new player by weight and keeps each chosen group's client id
// in the save values under "AB_TEST_GROUP" with the test id as sub-key. Main thread only.
class ClientABTestSystem final : public QvCore::Services::IClientABTestSystem {
public:
    static constexpr const char* SAVE_KEY = "AB_TEST_GROUP";

    // Takes the scene interface's test asset (none without the interface).
    void Initialise(Server::ServerInterface* iDelegate);
    void SetTests(std::shared_ptr<const ClientABTestScriptable> tests) {
        m_clientAB = std::move(tests);
    }

    // Test id to group letter for the creation request, or nothing when no test has a group.
    // Each assigning test without a stored group gets one drawn and stored; a test whose group
    // is already stored (drawn for a creation that failed) sends that group's letter and is not
    // drawn again.
    std::optional<engine::JsonTree> AssignGroups();
    // Draws a group by weight: its client id, and its letter in `groupID`. Nothing for a test
    // without groups (the letter is then "A").
    static std::optional<std::string> SelectGroupForTest(const ClientABTest& test,
                                                         std::string& groupID);
    // The draw for `r` in [0, the sum of the weights]: the first group whose running sum of
    // weights reaches r.
    static std::optional<std::string> SelectGroupAt(const ClientABTest& test, float r,
                                                    std::string& groupID);
    // The stored client id of the test; empty for an empty id or no stored group.
    std::string GetGroupIDFromTestID(const std::string& brannexID) override;

private:
    std::shared_ptr<const ClientABTestScriptable> m_clientAB;
};

}  // namespace QvServer::ClientAB
