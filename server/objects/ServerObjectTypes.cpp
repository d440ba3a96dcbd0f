/*
 * Collects registrations and runs them together at RegisterAll. Added ones run first because the
 * factory keeps the first class given for a string, so a subsystem that registers "player" takes
 * the place of the server's own class.
 */
#include "server/objects/ServerObjectTypes.h"

#include <vector>

#include "server/objects/ServerObjectFactory.h"
#include "server/player/Player.h"
#include "server/requests/GDPRConsentRecord.h"

namespace QvServer::Requests {
namespace {

std::vector<ServerObjectTypes::Registration>& Added() {
    static std::vector<ServerObjectTypes::Registration> added;
    return added;
}

}  // namespace

void ServerObjectTypes::Add(Registration registration) {
    Added().push_back(std::move(registration));
}

void ServerObjectTypes::RegisterAll() {
    for (const Registration& registration : Added()) {
        registration();
    }
    ServerObjectFactory::RegisterType<Player>("player");
    ServerObjectFactory::RegisterType<GDPRConsentRecord>("gdpr_consent_record");
}

}  // namespace QvServer::Requests
