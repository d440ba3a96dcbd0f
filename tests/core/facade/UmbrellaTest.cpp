/*
 * Exercises the facade through which game code reaches the core services, in its two states. With
 * no service registered, each access has to answer a harmless default, and some of them log a
 * warning as well; once a service is registered, the calls must arrive there. The fakes write the
 * calls they receive into one shared log, so a test can compare what reached the services and in
 * which order. The first registration of a service counts and later ones are ignored.
 */
#include "core/facade/Umbrella.h"

#include "core/facade/ServiceTypes.h"
#include "core/startup/FakeServices.h"
#include "engine/log/Log.h"

namespace {

using core_test::CallLog;
using core_test::FakeServices;
using QvCore::Umbrella;

class UmbrellaTest : public core_test::CoreTest {
protected:
    // Must stay above the fakes: they are constructed with its address, and members are destroyed
    // in reverse order, so the log outlives them.
    CallLog m_log;
    FakeServices m_fakes{&m_log};
};

TEST_F(UmbrellaTest, TheFacadeIsMadeOnceOnFirstAccess) {
    Umbrella& first = Umbrella::Instance();
    EXPECT_EQ(&Umbrella::Instance(), &first);
    EXPECT_FALSE(Umbrella::Audio().IsRegistered());
}

TEST_F(UmbrellaTest, ASecondRegistrationIsIgnored) {
    // The second fake logs under its own name, so a call that went to it would show up as
    // "SecondAudio" in the log.
    auto second = std::make_shared<core_test::FakeAudio>(&m_log, "SecondAudio");
    Umbrella::InitialiseAudioUmbrella(m_fakes.audio);
    Umbrella::InitialiseAudioUmbrella(second);
    Umbrella::Audio().Stop(2);

    EXPECT_TRUE(Umbrella::Audio().IsRegistered());
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"AudioManager.Stop(2)"}));
}

TEST_F(UmbrellaTest, TheDefaultsHoldWithNoServices) {
    // With no save data the value goes nowhere, so the read below gives its own default 5 and not
    // the 3 written here.
    Umbrella::Core().SetInt("stats_boot_count", 3);

    EXPECT_EQ(Umbrella::Core().GetInt("stats_boot_count", 5), 5);
    // The value does not fit into 32 bits, so a default cut down on its way through the facade
    // would be noticed.
    EXPECT_EQ(Umbrella::Core().GetLong("time", 1234567890123), 1234567890123);
    EXPECT_EQ(Umbrella::Core().GetString("name", "none"), "none");
    EXPECT_TRUE(Umbrella::Core().GetBool("flag", true));
    EXPECT_FLOAT_EQ(Umbrella::Core().GetFloat("ratio", 0.5f), 0.5f);
    EXPECT_TRUE(Umbrella::Core().GetList<int>("list").empty());
    // The extra parentheses keep the comma between the template arguments from splitting the macro
    // argument in two.
    EXPECT_TRUE((Umbrella::Core().GetDictionary<std::string, int>("dictionary").empty()));
    EXPECT_EQ(Umbrella::Core().GetUseStats(), nullptr);
    EXPECT_EQ(Umbrella::Core().GetCanvas(), nullptr);
    EXPECT_EQ(Umbrella::Core().DeviceGetLanguageCode(), "");
    EXPECT_FALSE(Umbrella::Core().GetMouseButtonDown(0));
    EXPECT_FALSE(Umbrella::Core().IsResourceCached("https://cdn/file"));
    EXPECT_EQ(Umbrella::Core().GetCachedResource("https://cdn/file"), "");
    EXPECT_FALSE(Umbrella::GDPR().HasGivenConsent());
    EXPECT_FALSE(Umbrella::GDPR().DoesGDPRApply());
    EXPECT_EQ(Umbrella::GameSettings().GetGameSettings(), nullptr);
    EXPECT_EQ(Umbrella::GameCore().ProgressManager().GetCurrentLevel(), 0);
    EXPECT_FALSE(Umbrella::GameCore().ProgressManager().CompleteStage(1));
    EXPECT_FALSE(Umbrella::Ads().CanShowRewardAd("shop"));
    EXPECT_FALSE(Umbrella::CrossPromotion().TryShowCrossPromotionBootInterstitial());
    // These three calls return nothing to compare; the test is that they come back with no service
    // behind them.
    Umbrella::Rating().TryShowRatingPopUp();
    Umbrella::Attribution().SendLevelAchievedEvent(3);
    Umbrella::GameCore().RegisterObject(this);
}

TEST_F(UmbrellaTest, ARequiredAccessWithoutItsServiceLogsOnceAndAnswersTheDefault) {
    engine::ScopedLogCapture capture;
    // Made twice on purpose: the warning is given once for each access, so the two calls add only
    // one to the count below.
    Umbrella::Analytics().AddEvent(std::make_shared<core_test::PopUpSchema>());
    Umbrella::Analytics().AddEvent(std::make_shared<core_test::PopUpSchema>());
    const int key =
        Umbrella::Analytics().AddEventWithKey(std::make_shared<core_test::PopUpSchema>());
    const auto joined = Umbrella::Analytics().GetOrJoinEvent<core_test::LevelProgressSchema>();
    Umbrella::Audio().PlaySFX(nullptr);
    Umbrella::Haptics().Trigger(QvCore::Services::HapticType::LIGHT);

    EXPECT_EQ(key, -1);
    // Even without a service the caller gets an object, so code that fills in the fields of a
    // joined event needs no null check.
    ASSERT_NE(joined, nullptr);
    EXPECT_EQ(Umbrella::Server().GetPlayerID(), "");
    EXPECT_FALSE(Umbrella::Server().GetHasAuthPlayer());
    EXPECT_EQ(Umbrella::Localisation().GetLocalisedString("LoadingScreen.Loading"), "");
    EXPECT_FALSE(Umbrella::Core().CheckForConnectionToPlay({}));
    // One warning each for AddEvent, AddEventWithKey, GetOrJoinEvent, PlaySFX, Trigger,
    // GetPlayerID, GetHasAuthPlayer, GetLocalisedString and CheckForConnectionToPlay makes 9; the
    // second AddEvent adds none.
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning), 9u);
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Umbrella.Analytics.AddEvent"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Warning, "Umbrella.Server.GetPlayerID"));
}

TEST_F(UmbrellaTest, RegisteringTheGameCoreCreatesTheProgressRecordOnce) {
    // Answers level 4, which cannot be mistaken for the 0 that the facade gives while it has no
    // record.
    struct Record final : QvGameCore::Progress::IProgressManager {
        int GetCurrentLevel() override { return 4; }
        int GetCurrentStage() override { return 1; }
        void StartStage(int) override {}
        bool CompleteStage(int, int, int) override { return true; }
        void FailStage(int, int) override {}
        void OverrideLevel(int) override {}
        void OverrideStage(int) override {}
    };
    int made = 0;
    QvCore::Facade::ProgressManagerAccess::SetRecordFactory([&made] {
        ++made;
        return std::make_unique<Record>();
    });
    // Asking for the level before the registration must not create the record early: the default
    // comes back and the factory has not run.
    EXPECT_EQ(Umbrella::GameCore().ProgressManager().GetCurrentLevel(), 0);
    EXPECT_EQ(made, 0);

    auto loadManager = std::make_shared<QvGameCore::LoadGame::QvLoadManager>();
    Umbrella::InitialiseGameCoreUmbrella(loadManager);
    // A different load manager, registered second. It must neither run the factory again nor take
    // the place of the first, which is why the object registered next is counted in loadManager.
    Umbrella::InitialiseGameCoreUmbrella(std::make_shared<QvGameCore::LoadGame::QvLoadManager>());
    Umbrella::GameCore().RegisterObject(this);

    EXPECT_EQ(made, 1);
    EXPECT_EQ(Umbrella::GameCore().ProgressManager().GetCurrentLevel(), 4);
    EXPECT_EQ(loadManager->GetRegisteredCount(), 1u);
}

TEST_F(UmbrellaTest, TheCoreAccessForwardsToItsServices) {
    Umbrella::InitialiseCoreUmbrella(m_fakes.saveData, m_fakes.useStats, nullptr, nullptr,
                                     m_fakes.coreUI, m_fakes.network, m_fakes.webResources, nullptr,
                                     m_fakes.idfa);
    QvCore::Facade::CoreAccess& core = Umbrella::Core();
    // The last argument is appended to the key, so "agreed_" and "consent-v2" are stored as
    // "agreed_consent-v2". A read has to pass the same suffix to find the value.
    core.SetInt("agreed_", 1, "consent-v2");
    core.SetList<int>("numbers", {1, 2, 3});
    core.SetDictionary<std::string, int>("scores", {{"a", 1}, {"b", 2}});
    core.SaveBucketData();
    core.TryShowIDFAHardPopUp({});

    EXPECT_EQ(m_fakes.saveData->values.at("agreed_consent-v2"), 1);
    EXPECT_EQ(core.GetInt("agreed_", 0, "consent-v2"), 1);
    EXPECT_EQ(core.GetList<int>("numbers"), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ((core.GetDictionary<std::string, int>("scores")),
              (std::map<std::string, int>{{"a", 1}, {"b", 2}}));
    // The key holds a list of numbers. Reading it as a list of strings gives an empty list and no
    // converted values.
    EXPECT_TRUE(core.GetList<std::string>("numbers").empty());
    EXPECT_EQ(core.GetUseStats(), m_fakes.useStats.get());
    EXPECT_TRUE(core.CheckForConnectionToPlay({}));
    // No input controller was registered above, so this one access still answers its default while
    // the others reach their services.
    EXPECT_FALSE(core.GetMouseButton(0));
    // Only the save and the pop-up appear, so the reads and writes of values must not trigger a
    // save by themselves.
    EXPECT_EQ(m_log.calls, (std::vector<std::string>{"SaveDataManager.Save",
                                                     "QvIDFAManager.TryShowHardIDFAPopUp"}));
}

TEST_F(UmbrellaTest, TheAnalyticsAccessJoinsAndClosesEventsByClassAndKey) {
    Umbrella::InitialiseAnalyticsUmbrella(m_fakes.analytics);
    QvCore::Facade::AnalyticsAccess& analytics = Umbrella::Analytics();

    // The first call makes the event and the second joins the same object, so it sees stage 2.
    // Closing it ends that, and the next call starts a new event whose stage is 0 again.
    const auto joined = analytics.GetOrJoinEvent<core_test::LevelProgressSchema>();
    joined->stage = 2;
    EXPECT_EQ(analytics.GetOrJoinEvent<core_test::LevelProgressSchema>()->stage, 2);
    analytics.CloseEvent<core_test::LevelProgressSchema>();
    EXPECT_EQ(analytics.GetOrJoinEvent<core_test::LevelProgressSchema>()->stage, 0);

    analytics.GetOrJoinEventWithKey<core_test::LevelProgressSchema>(7)->stage = 3;
    // Key 7 is already in use by an event of the other class. Class and key together pick the
    // event, so this gives a new pop-up event and not the one with stage 3.
    EXPECT_EQ(analytics.GetOrJoinEventWithKey<core_test::PopUpSchema>(7)->shown, 0);
    EXPECT_EQ(analytics.AddEventWithKey(std::make_shared<core_test::PopUpSchema>()), 4);
}

TEST_F(UmbrellaTest, TheServerAccessReadsThePlayerFromTheServer) {
    Umbrella::InitialiseServerUmbrella(m_fakes.server, m_fakes.clientAB, m_fakes.playerHandler);
    EXPECT_TRUE(Umbrella::Server().GetHasAuthPlayer());
    EXPECT_EQ(Umbrella::Server().GetPlatformID(), "edition");
    EXPECT_EQ(Umbrella::Server().GetClientABGroupIDFromTestID("colours"), "colours-A");
    EXPECT_EQ(Umbrella::Server().AddRequest(nullptr, "group", {}, {}, {}, 0), "queue-key");
    Umbrella::Server().WriteOutCache();

    // The player id is cleared after the registration and the answer changes with it, so the
    // facade has to ask the server each time and may not keep the answer.
    m_fakes.server->playerId.clear();
    EXPECT_FALSE(Umbrella::Server().GetHasAuthPlayer());
    // WriteOutCache was called without an argument; the log shows that the server is then given
    // false.
    EXPECT_EQ(m_log.calls,
              (std::vector<std::string>{"Server.QueueRequest", "Server.WriteOutCache(false)"}));
}

TEST_F(UmbrellaTest, TheAdvertShellCallsBackAtOnce) {
    std::vector<std::string> calls;
    // No advert service is registered, so the facade itself answers. The result is logged as the
    // number behind the enum value, which is 3 here.
    Umbrella::Ads().ShowRewardAd("shop", [&](QvCore::Facade::VideoResult result) {
        calls.push_back("reward(" + std::to_string(static_cast<int>(result)) + ")");
    });
    Umbrella::Ads().ShowInterstitialAd("level", [&] { calls.push_back("interstitial"); });
    // An empty callback is accepted and simply not called, so it adds nothing to the list.
    Umbrella::Ads().ShowRewardAd("shop", {});
    EXPECT_EQ(calls, (std::vector<std::string>{"reward(3)", "interstitial"}));
}

}  // namespace
