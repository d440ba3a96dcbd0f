#pragma once

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "core/facade/Umbrella.h"
#include "core/savedata/ProjectBuckets.h"
#include "core/savedata/SaveDataManager.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/time/Clock.h"
#include "support/TempFolder.h"

namespace metagame_test {

// The meta-game's bucket, and the tournament bucket when a test asks for it.
struct ProjectBuckets final : QvCore::SaveData::SaveDataManager::IDelegate {
    void CreateProjectBuckets(
        std::vector<std::unique_ptr<QvCore::SaveData::BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
        if (withTournaments) {
            bucketsToAdd.push_back(std::make_unique<BucketTournaments>());
        }
    }
    bool withTournaments = false;
};

// Runs of the program over one data folder: each boot opens the preferences store again and
// starts a new engine with the real save data behind the facade.
class ProgramRunsTest : public ::testing::Test {
protected:
    ~ProgramRunsTest() override {
        if (m_engine) {
            End();
        }
    }

    void Boot() {
        m_store = std::make_unique<engine::PreferencesStore>(m_folder / "preferences.db");
        engine::Preferences::Bind(m_store.get());
        auto saveData = std::make_shared<QvCore::SaveData::SaveDataManager>("1.0");
        saveData->Initialise(&m_buckets);
        m_saveData = saveData;
        QvCore::Umbrella::InitialiseCoreUmbrella(saveData, nullptr, nullptr, nullptr, m_coreUI,
                                                 nullptr, nullptr, nullptr, nullptr);
        m_engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{std::make_unique<engine::SteppedClock>(0.02)});
    }
    // The quit sequence writes the save data; then the program ends.
    void Quit() {
        m_saveData->DoOnApplicationQuit();
        End();
    }
    void End() {
        m_engine.reset();
        QvCore::Umbrella::Reset();
        m_saveData.reset();
        m_coreUI.reset();
        engine::Preferences::Unbind();
        m_store.reset();
    }

    testing_support::TempFolder m_folder;
    ProjectBuckets m_buckets;
    std::unique_ptr<engine::PreferencesStore> m_store;
    std::shared_ptr<QvCore::SaveData::SaveDataManager> m_saveData;
    std::unique_ptr<engine::Engine> m_engine;
    // The core UI the next boot puts behind the facade (none by default); each end drops it.
    std::shared_ptr<QvCore::Services::ICoreUI> m_coreUI;
};

}  // namespace metagame_test
