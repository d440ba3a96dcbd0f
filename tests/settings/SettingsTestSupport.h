#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/GameSettingsEvents.h"
#include "core/facade/Umbrella.h"
#include "server/ServerTestSupport.h"
#include "server/cache/ServerCache.h"
#include "settings/GameSettings.h"
#include "settings/GameSettingsManager.h"
#include "support/UseCounts.h"

namespace settings_test {

using engine::JsonTree;
using QvGameSettings::GameSettingsManager;
using Settings = QvGameSettings::GameSettings::GameSettings;

// A settings document of this game.
inline JsonTree SettingsDocument(std::int64_t updatedOn, const std::string& abGroup) {
    return {{"object_id", "settings"},
            {"object_type", "game"},
            {"updated_on", updatedOn},
            {"gameID", "crateloft"},
            {"abGroup", abGroup}};
}

// The "games-settings" answer: the document as the reply's helper object.
inline JsonTree SettingsResources(const JsonTree& document) {
    return {{"hits", JsonTree::object()},
            {"order", JsonTree::array()},
            {"helper_objects", {{"settings", document}}}};
}

// What the manager announced: updates, and each settings-received report (duration, boots).
struct Announced {
    int updates = 0;
    std::vector<std::pair<float, int>> received;
};

// Registers the document type with the server client, once per process.
inline void RegisterSettingsDocumentOnce() {
    static const bool registered = [] {
        QvGameSettings::GameSettings::RegisterGameSettingsType();
        return true;
    }();
    static_cast<void>(registered);
}

// Listens to GameSettingsUpdated while it lives.
class UpdateCounter {
public:
    explicit UpdateCounter(int& count)
        : m_subscription(Event(), Event().Subscribe([&count] { ++count; })) {}

private:
    static QvCore::Events::Event<>& Event() {
        return QvGameSettings::GameSettingsEvents::GameSettingsUpdated();
    }
    QvCore::Events::ScopedSubscription m_subscription;
};

// The manager behind the facade, made by a test, with use counts (boot count 3) and a recorded
// settings-received report; the load wait's start time is the test's.
inline std::shared_ptr<GameSettingsManager> MakeManager(Announced& announced,
                                                        const std::int64_t& loadingStart,
                                                        GameSettingsManager::IDelegate* defaults) {
    auto manager = std::make_shared<GameSettingsManager>(
        [&announced](float durationMs, int bootCount) {
            announced.received.emplace_back(durationMs, bootCount);
            return std::shared_ptr<QvCore::Services::ClosedSchema>();
        },
        [&loadingStart] { return loadingStart; });
    manager->Initialise(defaults);
    QvCore::Umbrella::InitialiseGameSettingsUmbrella(manager);
    return manager;
}

inline std::shared_ptr<testing_support::UseCounts> InstallUseCounts() {
    auto useCounts = std::make_shared<testing_support::UseCounts>();
    useCounts->boots = 3;
    QvCore::Umbrella::InitialiseCoreUmbrella(nullptr, useCounts, nullptr, nullptr, nullptr, nullptr,
                                             nullptr, nullptr, nullptr);
    return useCounts;
}

}  // namespace settings_test
