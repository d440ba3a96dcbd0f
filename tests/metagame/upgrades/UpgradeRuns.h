/*
 * Gives tests a program they can boot, quit and boot again over one data folder. The constructor
 * sets up types, texts and the clock for the whole test; BootAt then builds the engine systems,
 * the services and a new UpgradeManager for one run. QuitRun ends the run and writes the save, so
 * the next BootAt starts from it unless ForgetSaves has removed it in between. The pointers to the
 * canvas, the manager and the network belong to the current run and are set again by the next
 * boot.
 */
#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/events/CoreEvents.h"
#include "core/facade/GameCoreAccess.h"
#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/gamecore/QvLoadManager.h"
#include "core/savedata/ProjectBuckets.h"
#include "engine/device/DeviceSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/object/Objects.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/time/WallClock.h"
#include "metagame/bank/BankFixture.h"
#include "metagame/bank/BankTypes.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/support/PopUpRuns.h"
#include "metagame/upgrades/UpgradeManager.h"
#include "metagame/upgrades/UpgradeTypes.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/AnalyticsTestSupport.h"

namespace upgrades_test {

// Runs of the program over one data folder with what the upgrade kit, its buttons and the
// offline pop-up meet: a canvas for pop-ups, the shipped content, texts, audio, the real
// analytics manager with a recording provider, the real bank, a wall clock the test sets and a
// network the test switches.
class UpgradeRunsTest : public metagame_test::PopUpRunsTest {
protected:
    static constexpr std::int64_t kStartSeconds = 1'800'000'000;

    UpgradeRunsTest() {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        QvGameplay::RegisterBankTypes(types);
        QvGameplay::RegisterUpgradeTypes(types);
        // The clock stands at m_nowSeconds plus 250 ms however many frames run; a test moves it by
        // setting the seconds. Second 10 reads as 10'250 ms.
        engine::WallClock::SetSource([this] { return m_nowSeconds * 1000 + 250; });
        // Assignment replaces the whole table, so a derived fixture adds its texts afterwards, in
        // its own constructor.
        texts->texts = {{"Generic.CollectButton", "Collect {0}"},
                        {"Generic.DoubleButton", "Double: {0}"},
                        {"Generic.TripleButton", "Triple: {0}"},
                        {"UpgradeButtons.Max", "MAX"},
                        {"Level {0}", "Level {0}"},
                        {"${0}", "${0}"},
                        {"{0}s", "{0}s"},
                        {"#,##0", "#,##0"}};
    }
    ~UpgradeRunsTest() override {
        // The source is global and captures this fixture, so it has to go before the fixture does.
        // The record factory is reset as well, so none is carried into the next test.
        engine::WallClock::SetSource({});
        QvCore::Facade::ProgressManagerAccess::SetRecordFactory({});
    }

    // A boot at the given wall-clock second.
    void BootAt(std::int64_t seconds) {
        // Set before the boot, so that code reading the clock while it starts sees the new second.
        m_nowSeconds = seconds;
        BootWithCanvas();
        m_canvas = m_popUpCanvas->canvas;
        m_engine->AddSystem<engine::InputSystem>();
        auto reachability = std::make_unique<engine::ScriptedReachability>();
        // Taken before the move hands ownership to the DeviceSystem; a test switches the network
        // through it later.
        m_reachability = reachability.get();
        m_engine->AddSystem<engine::DeviceSystem>(engine::DetectDesktopDeviceInfo(),
                                                  std::move(reachability));
        QvCore::Umbrella::InitialiseLocalisationUmbrella(texts);
        QvCore::Umbrella::InitialiseAudioUmbrella(audio);
        QvCore::Umbrella::InitialiseGameCoreUmbrella(
            std::make_shared<QvGameCore::LoadGame::QvLoadManager>());
        // A new recorder per boot, so its tables hold the events of the current run and not those
        // of earlier ones.
        provider = std::make_shared<analytics_test::RecordingProvider>(&log, "Recorder");
        auto analytics = std::make_shared<QvAnalytics::Analytics::AnalyticsManager>();
        analytics->Initialize(
            "", nullptr,
            [this] { return QvAnalytics::Analytics::AnalyticsManager::Providers{provider}; },
            [] { return QvAnalytics::Analytics::FirehoseSwitches{}; });
        m_analytics = analytics;
        QvCore::Umbrella::InitialiseAnalyticsUmbrella(analytics);
        m_manager =
            engine::GameObject::Create("Upgrades")->AddComponent<QvGameplay::UpgradeManager>();
    }
    // The quit sequence: the high-priority quit event, then the buckets written.
    void QuitRun() {
        // Listeners hear of the quit first, so what they store at that point can still get into
        // the written buckets.
        QvCore::Events::CoreEvents::SendHighPriorityOnApplicationQuitEvent();
        m_engine->Quit();
        Quit();
    }
    // The pause sequence (pause true) or the resume.
    void PauseRun(bool pause) {
        QvCore::Events::CoreEvents::SendHighPriorityOnApplicationPauseEvent(pause);
        m_saveData->DoOnApplicationPause(pause);
    }
    // A first start: nothing saved.
    void ForgetSaves() { std::filesystem::remove(m_folder / "preferences.db"); }

    // The shake test counts 125 frames to 2.5 s, which makes a frame 0.02 s.
    void Frames(int count) { m_engine->RunFrames(count); }
    // -1 means that no stamp is stored.
    int StoredStamp() const {
        return Vorlane::GetInt(BucketGameplaySubmodule::WHILE_AWAY_TIME_STAMP, -1);
    }
    std::int64_t Balance() const { return QvGameplay::BaseBank::Instance()->Money(); }

    // The events of that name as "<app_action_type> <app_action_value>" for interactions, or
    // "<amount> <context> <reward type>" for the bank's; open ones are flushed first.
    std::vector<std::string> Reported(const std::string& name) {
        m_analytics->FlushSession();
        std::vector<std::string> found;
        for (const auto& table : provider->tables) {
            if (std::get<std::string>(table.at("event_info_type")) != name) {
                continue;
            }
            // This key tells the two kinds of event apart. An interaction comes out as context,
            // type and value, in that order.
            if (table.contains("app_action_type")) {
                found.push_back(
                    std::get<std::string>(table.at("app_action_context")) + " " +
                    std::get<std::string>(table.at("app_action_type")) + " " +
                    std::to_string(std::get<std::int32_t>(table.at("app_action_value"))));
                continue;
            }
            auto text = [&table](const char* key) {
                // A missing key becomes a dash, so a purchase for 100 without context or reward
                // type reads "-100 - -".
                const auto at = table.find(key);
                return at == table.end() ? std::string("-") : std::get<std::string>(at->second);
            };
            found.push_back(std::to_string(std::get<std::int32_t>(table.at("generic_int_2"))) +
                            " " + text("generic_string_0") + " " + text("generic_string_1"));
        }
        return found;
    }

    // An upgrade whose value is `perMinute` at every level.
    static std::shared_ptr<QvGameplay::UpgradeData> Income(float perMinute) {
        auto data = std::make_shared<QvGameplay::UpgradeData>();
        // The cost does rise, by 50 a level from 100; the value has no increase set.
        data->SetUpgradeCostObject({.initialValue = 100, .increaseValue = 50.0f});
        data->SetUpgradeValueObject({.initialValue = perMinute});
        return data;
    }

    std::int64_t m_nowSeconds = kStartSeconds;
    // Declared before `audio`, whose initialiser uses it: members are initialised in the order of
    // their declaration.
    testing_support::CallLog log;
    std::shared_ptr<bank_test::FakeTexts> texts = std::make_shared<bank_test::FakeTexts>();
    std::shared_ptr<bank_test::FakeAudio> audio = std::make_shared<bank_test::FakeAudio>(log);
    std::shared_ptr<analytics_test::RecordingProvider> provider;
    std::shared_ptr<QvAnalytics::Analytics::AnalyticsManager> m_analytics;
    engine::ScriptedReachability* m_reachability = nullptr;
    engine::Component* m_canvas = nullptr;
    QvGameplay::UpgradeManager* m_manager = nullptr;
};

}  // namespace upgrades_test
