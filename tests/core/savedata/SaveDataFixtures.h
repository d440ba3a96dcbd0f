#pragma once

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "core/facade/Umbrella.h"
#include "core/json/JsonSerializer.h"
#include "core/progress/ProgressManager.h"
#include "core/savedata/ProjectBuckets.h"
#include "core/savedata/SaveDataManager.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/StartupScene.h"
#include "core/usestats/UseStatsManager.h"
#include "core/utils/Compression.h"
#include "engine/runtime/Engine.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/time/Clock.h"
#include "engine/time/WallClock.h"
#include "support/TempFolder.h"

namespace core_test {

using TempFolder = testing_support::TempFolder;

// The project's buckets without a scene.
struct ProjectBucketsDelegate final : QvCore::SaveData::SaveDataManager::IDelegate {
    void CreateProjectBuckets(
        std::vector<std::unique_ptr<QvCore::SaveData::BucketBase>>& bucketsToAdd) override {
        bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
        bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
    }
};

// A preferences store in a temporary data folder, bound to engine::Preferences, that can be
// closed and opened again as a restart would; and the wall clock on a settable time.
class StoreTest : public ::testing::Test {
protected:
    StoreTest() {
        SetNow(1700000000000);
        OpenStore();
    }
    ~StoreTest() override {
        CloseStore();
        engine::WallClock::SetSource({});
    }

    void OpenStore() {
        m_store = std::make_unique<engine::PreferencesStore>(m_folder.Path() / "preferences.db");
        engine::Preferences::Bind(m_store.get());
    }
    // Without saving: what was not saved is lost, as in a killed process.
    void CloseStore() {
        engine::Preferences::Unbind();
        m_store.reset();
    }
    void SetNow(std::int64_t ms) {
        m_now = ms;
        engine::WallClock::SetSource([this] { return m_now; });
    }
    void Advance(std::int64_t ms) { m_now += ms; }

    // A record as a test would put it there, committed.
    void StoreRecord(const std::string& bucketKey, const std::string& text) {
        m_store->SetString(bucketKey, text);
        ASSERT_TRUE(m_store->Save());
    }
    // The values of a bucket's stored record; nothing when there is no readable record.
    std::optional<QvCore::SaveData::BucketBase::Data> StoredValues(const std::string& bucketKey) {
        const std::string text = m_store->GetString(bucketKey);
        engine::Result<QvCore::SaveData::BucketBase::Data> values =
            QvCore::SaveData::BucketBase::ReadRecord(text);
        if (text.empty() || !values) {
            return std::nullopt;
        }
        return std::move(*values);
    }

    TempFolder m_folder;
    std::unique_ptr<engine::PreferencesStore> m_store;
    std::int64_t m_now = 0;
};

// Runs of the whole program over one data folder: each boot is a new store on the same file, a
// new engine and the start-up scene with the real save data, use statistics and progress record.
class RestartTest : public StoreTest {
protected:
    RestartTest() { CloseStore(); }
    ~RestartTest() override {
        if (m_engine) {
            Kill();
        }
    }

    void Boot() {
        OpenStore();
        QvCore::ServiceFactories factories;
        factories.saveDataManager = &QvCore::SaveData::SaveDataManager::CreateForStartup;
        factories.useStatsManager = &QvCore::Stats::UseStatsManager::CreateForStartup;
        AddServices(factories);
        QvCore::Bootstrap::SetServiceFactories(std::move(factories));
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory(
            [] { return std::make_unique<QvGameCore::Progress::ProgressManager>(); });
        m_engine = std::make_unique<engine::Engine>(
            engine::EngineOptions{std::make_unique<engine::SteppedClock>(0.02)});
        QvCore::BuildStartupScene(*m_engine->GetActiveScene());
        m_engine->RunFrames(2);
    }
    // The quit sequence (save data is written), then the program ends.
    void Quit() {
        m_engine->Quit();
        Kill();
    }
    // The program ends without its quit sequence.
    void Kill() {
        m_engine.reset();
        QvCore::Umbrella::Reset();
        QvCore::Bootstrap::SetServiceFactories({});
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory({});
        CloseStore();
    }
    // More of the real services for every boot.
    virtual void AddServices(QvCore::ServiceFactories& /*factories*/) {}
    void Pause(bool paused) { m_engine->SetPaused(paused); }
    void Frames(int count) { m_engine->RunFrames(count); }

    static QvCore::Umbrella::CoreAccess& Core() { return QvCore::Umbrella::Core(); }

    std::unique_ptr<engine::Engine> m_engine;
};

}  // namespace core_test
