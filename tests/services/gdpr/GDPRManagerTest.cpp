/*
 * Drives GDPRManager through whole runs: a test prepares the region, save values, counts and
 * settings, starts a manager, then sends the splash, resume, settings or advertising-id events and
 * looks at what came out. Results are read from the list of heard can-track events, the save
 * values, the queued uploads and the number of active pop-ups. StartManager stands for a new run
 * of the game, while save data, device settings and remote settings carry over from the previous
 * one, so the order of steps inside a test matters.
 */
#include <gmock/gmock.h>

#include "GDPRTestSupport.h"
#include "core/events/CoreEvents.h"
#include "core/events/GameSettingsEvents.h"
#include "core/ui/PopUpBase.h"
#include "core/utils/Hashing.h"
#include "server/requests/GDPRConsentRecord.h"
#include "services/gdpr/PopUpGDPR.h"

namespace gdpr_test {
namespace {

using QvCore::Events::CoreEvents;
using QvCore::UI::PopUpBase;
using QvGDPR::GDPR::PopUpGDPR;
using testing::ElementsAre;

std::string Md5(const std::string& text) {
    return QvCore::Utils::Encryption::CalculateMD5Hash(text).Value();
}

// Builds a server record from plain elements. The record holds shared pointers, so the elements
// are copied into new objects.
std::shared_ptr<QvServer::Requests::GDPRConsentRecord> Record(
    std::vector<QvServer::Requests::GDPRConsentRecord::Element> elements) {
    auto record = std::make_shared<QvServer::Requests::GDPRConsentRecord>();
    for (auto& element : elements) {
        record->consents.push_back(
            std::make_shared<QvServer::Requests::GDPRConsentRecord::Element>(element));
    }
    return record;
}

class GDPRManagerTest : public GDPRTest {
protected:
    // Writes the two save values that make up one stored consent, the answer and its time,
    // directly, as if an earlier run had left them. No event or upload follows from this, so the
    // manager notices it when it next evaluates the consent.
    void SaveConsent(const std::string& id, bool agreed, std::int64_t time) {
        saveData->values["agreed_" + id] = agreed;
        saveData->values["time_agreed_" + id] = time;
    }
};

TEST_F(GDPRManagerTest, CanTrackFollowsTheRegionTheAdvertisingIdAndThePopUpConsent) {
    struct Case {
        const char* region;
        const char* advertisingId;
        bool consented;
        bool applies;
        bool canTrack;
    };
    // Outside the listed regions tracking is allowed even with a zeroed id and no consent. Inside
    // them both are needed: "DE" with consent but a zeroed id gives false, and so does a good id
    // without consent. The empty region behaves like "DE".
    const Case cases[] = {
        {"US", kZeroedId, false, false, true},    {"US", kAdvertisingId, false, false, true},
        {"de", kAdvertisingId, true, true, true}, {"DE", kAdvertisingId, false, true, false},
        {"DE", kZeroedId, true, true, false},     {"", kAdvertisingId, false, true, false},
        {"", kAdvertisingId, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.region) + " " + c.advertisingId + (c.consented ? " +" : " -"));
        // The rows share one save store, so a consent or device answer left by the row before
        // would change the result.
        saveData->values.clear();
        if (c.consented) {
            // Saved before the manager starts, because the event sent during start-up must already
            // reflect it.
            SaveConsent(kVersion, true, kStartTime - 1);
        }
        device->settings.region = c.region;
        auto& gdpr = StartManager(c.advertisingId);
        EXPECT_EQ(gdpr.DoesGDPRApply(), c.applies);
        ASSERT_FALSE(heard.empty());
        EXPECT_EQ(heard.back(), c.canTrack ? "now:1" : "now:0");
        EXPECT_EQ(engine::EngineAnalytics::AnalyticsEnabled(), c.canTrack);
        EXPECT_EQ(engine::EngineAnalytics::DeviceStatisticsEnabled(), c.canTrack);
        // This switch has the opposite sense of the other three, hence the negation.
        EXPECT_EQ(engine::EngineAnalytics::LimitUserTracking(), !c.canTrack);
        EXPECT_EQ(engine::EngineAnalytics::PerformanceReportingEnabled(), c.canTrack);
        // The std::string makes this a comparison of characters, not of pointers. The device
        // consent depends on the id alone: the first "US" row may track, yet "device_constent" is
        // saved as false.
        const bool allowed = c.advertisingId == std::string(kAdvertisingId);
        EXPECT_EQ(SavedAgreed("device_constent"), allowed);
        EXPECT_EQ(SavedTime("device_constent"), kStartTime);
        // With a usable id the anonymous id is the MD5 of that id. Otherwise the saved device
        // consent time takes its place, as decimal text: here the hash of "1800000000000".
        EXPECT_EQ(gdpr.GetAnonIDFA(), Md5(allowed ? kAdvertisingId : std::to_string(kStartTime)));
    }
}

TEST_F(GDPRManagerTest, TheDeviceConsentIsSavedWhenItChangesAndAnsweredWhenTheIdArrives) {
    device->settings.region = "DE";
    SaveConsent(kVersion, true, kStartTime - 1);
    StartManager(kAdvertisingId);
    now += 1000;
    // A second run with the same id a second later. The answer is still true, so the saved time
    // must stay at the first run's value.
    StartManager(kAdvertisingId);
    EXPECT_EQ(SavedTime("device_constent"), kStartTime) << "unchanged: the first time stays";

    // A run whose id comes later: tracking is not allowed until it arrives.
    device->settings = TestDeviceSettings();
    device->settings.region = "DE";
    now += 1000;
    StartManager("");
    EXPECT_THAT(heard, ElementsAre("now:0"));
    device->settings.SetAdvertisingInfo(kZeroedId, true);
    // The arrival of the id sends a second event even though the answer is still no.
    EXPECT_THAT(heard, ElementsAre("now:0", "now:0"));
    EXPECT_EQ(SavedAgreed("device_constent"), false);
    // The answer changed from true to false, so the time is renewed: two steps of 1000 after the
    // start time.
    EXPECT_EQ(SavedTime("device_constent"), kStartTime + 2000);

    // The device reports a new advertising-id state: the manager asks again.
    device->settings = TestDeviceSettings();
    device->settings.region = "DE";
    // The id is put in place first and the list is emptied, so that what is heard next comes from
    // the received event alone.
    device->settings.SetAdvertisingInfo(kAdvertisingId, true);
    heard.clear();
    QvCore::Device::DeviceSettings::SendIDFAReceivedEvent(true);
    EXPECT_THAT(heard, ElementsAre("now:1"));
    EXPECT_EQ(SavedAgreed("device_constent"), true);
}

TEST_F(GDPRManagerTest, TheDelayedCanTrackEventFollowsEachEventByTwoSecondsOfGameTime) {
    device->settings.region = "DE";
    StartManager("");
    device->settings.SetAdvertisingInfo(kAdvertisingId, true);
    ASSERT_THAT(heard, ElementsAre("now:0", "now:0"));
    // With half a second per frame the two events above are at 0 s and the next one, after one
    // frame, is at 0.5 s.
    SetFrameSeconds(0.5);
    Frames(1);
    heard.clear();
    SaveConsent(kVersion, true, now);
    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    // A null record is accepted and sends no can-track event of its own: one "now:1" is heard,
    // from the settings update.
    manager->SetConsentRecord(nullptr);
    ASSERT_THAT(heard, ElementsAre("now:1")) << "at 0.5 s";

    Frames(2);
    EXPECT_THAT(heard, ElementsAre("now:1")) << "at 1.5 s";
    Frames(1);
    // The delayed events carry the value of the event they follow, not the current one. Consent
    // was saved at 0.5 s, yet at 2 s both still report 0; the 1 follows at 2.5 s.
    EXPECT_THAT(heard, ElementsAre("now:1", "delayed:0", "delayed:0")) << "at 2 s";
    Frames(1);
    EXPECT_THAT(heard, ElementsAre("now:1", "delayed:0", "delayed:0", "delayed:1")) << "at 2.5 s";
    // Four more seconds pass without a repeat, so a delayed event is sent once.
    Frames(8);
    EXPECT_EQ(heard.size(), 4u);
}

TEST_F(GDPRManagerTest, ThePopUpIsShownAfterTheSplashAtMostOncePerRunAndNeverAfterAnAnswer) {
    Gdpr().enabled = true;
    Gdpr().bootsRequired = 2;
    device->settings.region = "FR";

    useCounts->boots = 1;
    StartManager();
    CoreEvents::SendOnSplashScreenCompleted(true);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0) << "first boot";

    useCounts->boots = 2;
    StartManager();
    // Coming back from a pause must not show the pop-up while the splash is still up, though the
    // boot count is now high enough.
    manager->DoOnApplicationPause(false);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0) << "before the splash";
    CoreEvents::SendOnSplashScreenCompleted(true);
    ASSERT_EQ(PopUpBase::NumPopupsActive(), 1);
    auto* popUp = canvas->GetGameObject()->GetComponentInChildren<PopUpGDPR>();
    ASSERT_NE(popUp, nullptr);
    // With the pop-up open, neither a second splash event nor a resume may stack another one.
    CoreEvents::SendOnSplashScreenCompleted(true);
    manager->DoOnApplicationPause(false);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 1);
    popUp->OnClosedPopUpPressed();
    // Closing takes some frames; the pop-up counts as active until it is done.
    Frames(40);
    ASSERT_EQ(PopUpBase::NumPopupsActive(), 0);
    manager->DoOnApplicationPause(false);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0) << "shown once in this run";
    EXPECT_FALSE(manager->HasAnsweredGDPR());

    useCounts->boots = 3;
    // Being shown once is remembered by the manager, not in the save data, so a new manager may
    // ask again while no answer is stored.
    StartManager();
    CoreEvents::SendOnSplashScreenCompleted(true);
    ASSERT_EQ(PopUpBase::NumPopupsActive(), 1) << "not answered: asked again in a new run";
    // Looked up again, since the earlier pointer belongs to the pop-up that was closed.
    popUp = canvas->GetGameObject()->GetComponentInChildren<PopUpGDPR>();
    // The tick has to come first, because agreeing without it is ignored. Agreeing leaves the
    // pop-up open, so it is then closed by hand.
    popUp->OnTickPressed();
    popUp->OnAgreePressed(true);
    popUp->OnClosedPopUpPressed();
    Frames(40);
    EXPECT_TRUE(manager->HasAnsweredGDPR());
    EXPECT_TRUE(manager->HasGivenConsent());
    EXPECT_EQ(heard.back(), "now:1") << "the closed pop-up updates the consent";

    // The answer is in the save data, which outlives the manager, so this run does not ask.
    StartManager();
    CoreEvents::SendOnSplashScreenCompleted(true);
    manager->DoOnApplicationPause(false);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0) << "answered";
}

TEST_F(GDPRManagerTest, ThePopUpWaitsForEveryCondition) {
    struct Case {
        const char* name;
        bool enabled;
        const char* region;
        int sessionsRequired;
        bool idfaDelay;
        bool withHook;
        bool shownAtSplash;
        bool shownAtResume;
    };
    // The first row meets the conditions and the others break one each. One session has been
    // counted, so requiring 2 fails. The delay for the tracking prompt holds the pop-up back at
    // the splash but lets it appear on resume.
    const Case cases[] = {
        {"all hold", true, "AT", 0, false, true, true, true},
        {"disabled", false, "AT", 0, false, true, false, false},
        {"outside the regions", true, "US", 0, false, true, false, false},
        {"too few sessions", true, "AT", 2, false, true, false, false},
        {"the tracking prompt comes first", true, "AT", 0, true, true, false, true},
        {"no hook", true, "AT", 0, false, false, false, false},
    };
    useCounts->sessions = 1;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Gdpr().enabled = c.enabled;
        Gdpr().sessionsRequired = c.sessionsRequired;
        // A new settings object per row, so that nothing set in one row reaches the next.
        settings->document->idfaSettings =
            std::make_shared<QvGameSettings::GameSettings::QvIDFASettings>();
        settings->document->idfaSettings->delayGDPRshow = c.idfaDelay;
        device->settings.region = c.region;
        StartManager(kAdvertisingId, c.withHook);
        CoreEvents::SendOnSplashScreenCompleted(true);
        EXPECT_EQ(PopUpBase::NumPopupsActive(), c.shownAtSplash ? 1 : 0);
        manager->DoOnApplicationPause(false);
        // Counts after both events: where the splash already showed the pop-up, resuming must
        // leave it at one.
        EXPECT_EQ(PopUpBase::NumPopupsActive(), c.shownAtResume ? 1 : 0);
        // An open pop-up would spoil the next row's count, so it is closed here, and the check
        // after it stops the test if one remains.
        if (auto* popUp = canvas->GetGameObject()->GetComponentInChildren<PopUpGDPR>()) {
            popUp->Close(false);
            Frames(40);
        }
        ASSERT_EQ(PopUpBase::NumPopupsActive(), 0);
    }
}

TEST_F(GDPRManagerTest, WithoutConsentDataConsentIsGivenWhenEnabledButNeverAnswered) {
    // An empty reference leaves the hook in place but without consent data. There is then no
    // version to ask about: no pop-up appears and nothing counts as answered, while consent counts
    // as given once the feature is enabled.
    hook->m_gdprData = engine::AssetRef<QvGDPR::GDPR::GDPRData>();
    device->settings.region = "DE";
    StartManager();
    EXPECT_FALSE(manager->HasGivenConsent()) << "disabled";
    Gdpr().enabled = true;
    EXPECT_TRUE(manager->HasGivenConsent());
    EXPECT_FALSE(manager->HasAnsweredGDPR());
    CoreEvents::SendOnSplashScreenCompleted(true);
    EXPECT_EQ(PopUpBase::NumPopupsActive(), 0);
}

TEST_F(GDPRManagerTest, EachSettingsUpdateUploadsTheDeviceConsentAndReconcilesTheHeldRecord) {
    device->settings.region = "DE";
    SaveConsent(kVersion, true, kStartTime - 5000);
    StartManager();
    EXPECT_EQ(heard.back(), "now:1");
    // The revocation is 4000 older than the saved consent, to show that it wins regardless of age.
    // The device element agrees with the local state.
    manager->SetConsentRecord(Record({{kVersion, "admin_revoked", kStartTime - 9000},
                                      {"device_constent", "consented", kStartTime}}));
    EXPECT_TRUE(server->queued.empty()) << "no reconciling before the settings";

    QvGameSettings::GameSettingsEvents::SendGameSettingsUpdatedEvent();
    const std::string deviceUpload = "device_constent=consented@" + std::to_string(kStartTime);
    // One upload: the settings update sends the device consent even though the record already
    // agrees with it, and a revocation is applied locally without being sent back.
    EXPECT_THAT(Uploads(), ElementsAre(deviceUpload));
    const auto& request = *server->queued.at(0).request;
    EXPECT_EQ(request.method, "PUT");
    EXPECT_EQ(request.endpoint, "gdpr");
    EXPECT_EQ(request.action, "consent");
    EXPECT_EQ(SavedAgreed(kVersion), false) << "revoked by the server";
    // Revoking clears the time as well as the answer, so an answer given later is newer than the
    // stored one.
    EXPECT_EQ(SavedTime(kVersion), 0);
    EXPECT_EQ(heard.back(), "now:0");
    EXPECT_FALSE(manager->HasGivenConsent());

    // The player agrees again; the next record still says revoked, but older: the answer is sent.
    now += 1000;
    SaveConsent(kVersion, true, now);
    // Settings have arrived by now, so a record is reconciled at once, with no further settings
    // event. The saved answer is at kStartTime + 1000 and the server's at kStartTime - 9000, so
    // the local one is uploaded.
    manager->SetConsentRecord(Record({{kVersion, "refused", kStartTime - 9000}}));
    // The list holds the earlier upload too. The new record does not mention "device_constent",
    // which goes up again after the consent version, still with its first time because its answer
    // has not changed.
    EXPECT_THAT(Uploads(), ElementsAre(deviceUpload,
                                       kVersion + std::string("=consented@") + std::to_string(now),
                                       deviceUpload));
    EXPECT_EQ(heard.back(), "now:1");
}

}  // namespace
}  // namespace gdpr_test
