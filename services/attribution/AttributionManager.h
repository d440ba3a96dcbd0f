#pragma once

#include <memory>
#include <optional>

#include "core/services/PlayerServices.h"
#include "services/attribution/AttributionKeys.h"
#include "services/attribution/ProviderBase.h"

namespace QvAttribution::Attribution {

// Owns the install-attribution provider; the start-up object hands pauses to the provider
// directly. Main thread only.
class AttributionManager final : public QvCore::Services::IAttributionManager {
public:
    // The start-up's manager: its provider created with the keys of the environment.
    static std::shared_ptr<AttributionManager> Create();

    void Initialise(const AttributionKeys& config) { CreateAttributionProvider(config); }
    // Creates the provider and initialises it.
    void CreateAttributionProvider(const AttributionKeys& config);

    QvCore::Services::IAttributionProvider* GetAttributionProvider() override {
        return m_providerBase.get();
    }
    ProviderBase* GetProvider() { return m_providerBase.get(); }
    void SendLevelAchievedEvent(int level, std::optional<int> score) override;

private:
    std::unique_ptr<ProviderBase> m_providerBase;
};

}  // namespace QvAttribution::Attribution
