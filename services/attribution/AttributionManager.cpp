/*
 * Builds the install-attribution provider and passes level events on to it. Create constructs and
 * initialises the provider in one go, whereas a manager made directly drops level events until
 * CreateAttributionProvider has run.
 */
#include "services/attribution/AttributionManager.h"

#include "services/attribution/AppsFlyerProvider.h"

namespace QvAttribution::Attribution {

std::shared_ptr<AttributionManager> AttributionManager::Create() {
    auto manager = std::make_shared<AttributionManager>();
    manager->CreateAttributionProvider(AttributionKeys::FromEnvironment());
    return manager;
}

void AttributionManager::CreateAttributionProvider(const AttributionKeys& config) {
    m_providerBase = std::make_unique<AppsFlyerProvider>(config);
    // Assigning first destroys any earlier provider before the new one is initialised.
    m_providerBase->Initialise();
}

void AttributionManager::SendLevelAchievedEvent(int level, std::optional<int> score) {
    if (m_providerBase) {
        m_providerBase->SendLevelAchievedEvent(
            level, score ? std::optional<float>(static_cast<float>(*score)) : std::nullopt);
    }
}

}  // namespace QvAttribution::Attribution
