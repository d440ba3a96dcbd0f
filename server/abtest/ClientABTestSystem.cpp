/*
 * Draws a group by weight for each client-side test and remembers it in the save values, so a
 * repeated creation request sends the same group. AssignGroups walks the tests, takes the stored
 * client id where there is one and otherwise draws through SelectGroupForTest and SelectGroupAt.
 * The client id is what is stored and the letter is what is sent, so the letter of a stored group
 * is worked out again from the list order. The tests must come from Initialise or SetTests first;
 * without them nothing is assigned.
 */
#include "server/abtest/ClientABTestSystem.h"

#include "core/facade/Umbrella.h"
#include "engine/math/Random.h"
#include "server/ServerInterface.h"

namespace QvServer::ClientAB {
namespace {

std::string Letter(std::size_t index) {
    return std::string(1, static_cast<char>('A' + index));
}

// The letter of the group with the client id, or nothing when the test has no such group.
std::optional<std::string> LetterOfClientID(const ClientABTest& test, const std::string& clientID) {
    for (std::size_t i = 0; i < test.groups.size(); ++i) {
        if (test.groups[i].clientID == clientID) {
            return Letter(i);
        }
    }
    return std::nullopt;
}

}  // namespace

void ClientABTestSystem::Initialise(Server::ServerInterface* iDelegate) {
    if (iDelegate) {
        m_clientAB = iDelegate->GetClientAB().Lock();
    }
}

std::optional<engine::JsonTree> ClientABTestSystem::AssignGroups() {
    if (!m_clientAB) {
        return std::nullopt;
    }
    QvCore::Facade::CoreAccess& saved = QvCore::Umbrella::Core();
    engine::JsonTree groups = engine::JsonTree::object();
    bool drawn = false;
    for (const ClientABTest& test : m_clientAB->clientABTests) {
        if (test.brannexID.empty()) {
            continue;
        }
        const std::string stored = saved.GetString(SAVE_KEY, {}, test.brannexID);
        if (!stored.empty()) {
            // A stored id that is not in the list sends no letter, and the test is still not drawn
            // again.
            if (std::optional<std::string> letter = LetterOfClientID(test, stored)) {
                groups[test.brannexID] = *letter;
            }
            continue;
        }
        if (!test.assignPlayers) {
            continue;
        }
        std::string letter;
        const std::optional<std::string> clientID = SelectGroupForTest(test, letter);
        groups[test.brannexID] = letter;
        if (clientID) {
            saved.SetString(SAVE_KEY, *clientID, test.brannexID);
            drawn = true;
        }
    }
    // One save covers the draws of this call, and a call that drew nothing skips it.
    if (drawn) {
        saved.SaveBucketData();
    }
    if (groups.empty()) {
        return std::nullopt;
    }
    return groups;
}

std::optional<std::string> ClientABTestSystem::SelectGroupForTest(const ClientABTest& test,
                                                                  std::string& groupID) {
    float total = 0.0f;
    for (const ClientABTestGroup& group : test.groups) {
        total += group.weight;
    }
    return SelectGroupAt(test, engine::Random::Range(0.0f, total), groupID);
}

std::optional<std::string> ClientABTestSystem::SelectGroupAt(const ClientABTest& test, float r,
                                                             std::string& groupID) {
    float runningSum = 0.0f;
    for (std::size_t i = 0; i < test.groups.size(); ++i) {
        runningSum += test.groups[i].weight;
        // Weights 1 and 3 with r = 2.5 give the sums 1 and 4, so index 1, letter "B", is chosen.
        if (runningSum >= r) {
            groupID = Letter(i);
            return test.groups[i].clientID;
        }
    }
    groupID = Letter(test.groups.size());
    return std::nullopt;
}

std::string ClientABTestSystem::GetGroupIDFromTestID(const std::string& brannexID) {
    if (brannexID.empty()) {
        return {};
    }
    return QvCore::Umbrella::Core().GetString(SAVE_KEY, {}, brannexID);
}

}  // namespace QvServer::ClientAB
