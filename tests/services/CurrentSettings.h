/*
 * Hands out a settings document that a test can edit or swap through the public member, with later
 * calls returning whatever it then holds.
 */
#pragma once

#include <memory>

#include "core/services/SettingsServices.h"
#include "settings/GameSettings.h"

namespace services_test {

// Remote settings whose document the test writes.
class CurrentSettings final : public QvCore::Services::IGameSettingsManager {
public:
    std::shared_ptr<QvGameSettings::GameSettings::GameSettings> GetGameSettings() override {
        return document;
    }
    void DoOnApplicationPause(bool) override {}

    // Starts as a default-built document, so callers get a non-null one unless a test clears it.
    std::shared_ptr<QvGameSettings::GameSettings::GameSettings> document =
        std::make_shared<QvGameSettings::GameSettings::GameSettings>();
};

}  // namespace services_test
