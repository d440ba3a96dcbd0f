#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/CoreTest.h"
#include "core/startup/CoreTypes.h"
#include "core/startup/StartupScene.h"
#include "engine/content/EngineTypes.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/sdk/AdMediationSdk.h"
#include "engine/sdk/AppServicesSdk.h"
#include "engine/sdk/SocialSdk.h"
#include "engine/time/Time.h"
#include "services/ads/AdsInterface.h"
#include "services/ads/AdsTypes.h"
#include "services/ads/ClearInterstitialPopUp.h"
#include "services/crosspromotion/CrossPromotionInterface.h"
#include "services/crosspromotion/CrossPromotionTypes.h"
#include "services/sdkstartup/Analytics.h"
#include "services/sdkstartup/IronSourceManager.h"
#include "services/sdkstartup/SdkStartupTypes.h"

namespace sdkstartup_test {
namespace {

// One value used both as the setting and as the text searched for in the log.
constexpr const char* kSettingKey = "f0e1d2c3b4a5";

// SDK stand-ins forgotten before and after each test; the key setting unset.
class SdkStartupTest : public core_test::CoreTest {
protected:
    // Clearing before as well as after keeps a test independent of what ran earlier in the same
    // process, even outside this fixture.
    SdkStartupTest() { ClearSdks(); }
    ~SdkStartupTest() override {
        ClearSdks();
        // An environment variable lasts as long as the process, so a key left set would reach
        // tests that expect none.
        unsetenv(IronSourceManager::APP_KEY_SETTING);
    }

    static void ClearSdks() {
        engine::AppServicesSdk::Clear();
        engine::SocialSdk::Clear();
        engine::AdMediationSdk::Clear();
    }

    engine::GameObject* MakeStartupObject() {
        engine::GameObject* object = engine::GameObject::Create("Sdks");
        object->AddComponent<QvGameplay::Analytics>();
        object->AddComponent<IronSourceManager>();
        return object;
    }
};

TEST_F(SdkStartupTest, TheSdksStartAtTheFirstFrameAndTheSocialActivationRepeatsOnResume) {
    // Set before the component exists, so the key is there whenever it is read. The final 1
    // overwrites a value that may come from the surrounding environment.
    setenv(IronSourceManager::APP_KEY_SETTING, kSettingKey, 1);
    engine::GameObject* object = MakeStartupObject();
    EXPECT_EQ(engine::Time::TargetFrameRate(), 60) << "capped when created";
    // Creating the components must not start the SDKs yet. The counts move only with the first
    // frame.
    EXPECT_EQ(engine::SocialSdk::Recorded().initCalls, 0);
    EXPECT_EQ(engine::AdMediationSdk::Recorded().initCalls, 0);

    Frames(1);
    EXPECT_EQ(engine::AppServicesSdk::Recorded().dependencyChecks, 1);
    EXPECT_EQ(engine::AppServicesSdk::Recorded().defaultInstanceReads, 1);
    EXPECT_EQ(engine::SocialSdk::Recorded().initCalls, 1);
    EXPECT_EQ(engine::SocialSdk::Recorded().appActivations, 1);
    EXPECT_EQ(engine::AdMediationSdk::Recorded().initCalls, 1);
    EXPECT_EQ(engine::AdMediationSdk::Recorded().appKey, kSettingKey);
    // The object has moved to the persistent scene, so loading another scene does not destroy it
    // and the SDK start is not repeated.
    EXPECT_EQ(object->GetScene(), &GetEngine().GetPersistentScene());

    GetEngine().SetPaused(true);
    EXPECT_EQ(engine::SocialSdk::Recorded().appActivations, 1) << "not on pause";
    // Only the resume adds an activation, going from 1 to 2, while the mediation SDK is told of
    // both changes in order.
    GetEngine().SetPaused(false);
    EXPECT_EQ(engine::SocialSdk::Recorded().appActivations, 2);
    EXPECT_EQ(engine::AdMediationSdk::Recorded().pauseStates, (std::vector<bool>{true, false}));
    // More frames must not start anything again: each start belongs to the first frame alone.
    Frames(3);
    EXPECT_EQ(engine::AdMediationSdk::Recorded().initCalls, 1);
    EXPECT_EQ(engine::SocialSdk::Recorded().initCalls, 1);
}

TEST_F(SdkStartupTest, AFailedDependencyCheckIsOnlyLoggedWithItsStatus) {
    struct Case {
        engine::DependencyStatus status;
        bool error;
        int defaultInstanceReads;
    };
    // An available status lets the default instance be read once. The other status stops that read
    // and logs a single error naming the status.
    const Case cases[] = {{engine::DependencyStatus::Available, false, 1},
                          {engine::DependencyStatus::UnavailableUpdateRequired, true, 0}};
    for (const Case& c : cases) {
        const std::string name(engine::DependencyStatusName(c.status));
        SCOPED_TRACE(name);
        ClearSdks();
        // Set after the clearing and before the object is made, so that the check in the first
        // frame finds it.
        engine::AppServicesSdk::SetDependencyStatus(c.status);
        engine::ScopedLogCapture log;
        engine::GameObject* object = MakeStartupObject();
        Frames(1);
        EXPECT_EQ(log.Contains(engine::LogLevel::Error, name), c.error);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), c.error ? 1u : 0u);
        EXPECT_EQ(engine::AppServicesSdk::Recorded().defaultInstanceReads, c.defaultInstanceReads);
        // The social SDK is activated in both rows, so a failed dependency check holds up nothing
        // but its own SDK.
        EXPECT_EQ(engine::SocialSdk::Recorded().appActivations, 1);
        // The next round makes a new object. Destroying this one and stepping a frame keeps its
        // components from adding to the new counts.
        engine::Destroy(object);
        Frames(1);
    }
}

TEST_F(SdkStartupTest, EveryAdMediationEventIsOnlyLoggedAndTheKeyNever) {
    setenv(IronSourceManager::APP_KEY_SETTING, kSettingKey, 1);
    engine::ScopedLogCapture log;
    engine::GameObject* object = MakeStartupObject();
    Frames(1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Info, "InitializationCompleted"));
    // The cast needs the event values to run from 0 without gaps up to the count. Walking all of
    // them makes a newly added event fail here until it has a subscriber.
    for (int i = 0; i < engine::kAdMediationEventCount; ++i) {
        const auto event = static_cast<engine::AdMediationEvent>(i);
        EXPECT_EQ(engine::AdMediationSdk::SubscriberCount(event), 1)
            << engine::AdMediationEventName(event);
    }
    engine::AdMediationSdk::Raise(engine::AdMediationEvent::RewardedVideoShowFailed,
                                  "error 509: no fill");
    EXPECT_TRUE(
        log.Contains(engine::LogLevel::Info, "RewardedVideoShowFailed: error 509: no fill"));
    // Pausing and resuming are included so that whatever they log is also searched for the key.
    GetEngine().SetPaused(true);
    GetEngine().SetPaused(false);
    EXPECT_FALSE(log.Contains(engine::LogLevel::Info, kSettingKey));
    EXPECT_FALSE(log.Contains(engine::LogLevel::Warning, kSettingKey));
    // The sum being zero rules out errors as well, so the key cannot have appeared at that level
    // either.
    EXPECT_EQ(log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error), 0u);

    // The subscriptions must end with the object, or the SDK would go on calling handlers of a
    // destroyed component.
    engine::Destroy(object);
    Frames(1);
    EXPECT_EQ(
        engine::AdMediationSdk::SubscriberCount(engine::AdMediationEvent::InitializationCompleted),
        0);
}

TEST_F(SdkStartupTest, TheSceneKeyWinsOverTheSetting) {
    setenv(IronSourceManager::APP_KEY_SETTING, kSettingKey, 1);
    engine::GameObject* object = engine::GameObject::Create("Sdks");
    // The object is inactive while the component is added and its key filled in, so the component
    // cannot start on an active object before the key is there.
    object->SetActive(false);
    object->AddComponent<IronSourceManager>()->m_apiKey = "scene-key";
    object->SetActive(true);
    Frames(1);
    // The environment holds a different key, so this value can only have come from the component's
    // own field.
    EXPECT_EQ(engine::AdMediationSdk::Recorded().appKey, "scene-key");
}

// The first scene with the services' types registered.
class StartupSceneShellsTest : public SdkStartupTest {
protected:
    // Keeps the old resource root before the body replaces it, and the destructor puts it back for
    // later tests.
    StartupSceneShellsTest() : m_previousRoot(engine::Resources::GetRootFolder()) {
        engine::RegisterEngineTypes(engine::TypeRegistry::Global());
        QvCore::RegisterCoreTypes(engine::TypeRegistry::Global());
        QvAds::RegisterAdsTypes(engine::TypeRegistry::Global());
        QvCrossPromotion::RegisterCrossPromotionTypes(engine::TypeRegistry::Global());
        // Types have to be registered before the scene is built, because the scene's components
        // are created through the registry.
        QvGameplay::RegisterSdkStartupTypes(engine::TypeRegistry::Global());
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    }
    ~StartupSceneShellsTest() override { engine::Resources::SetRootFolder(m_previousRoot); }

private:
    std::filesystem::path m_previousRoot;
};

TEST_F(StartupSceneShellsTest, TheFirstSceneCarriesTheShellHooksAndTheSdkStartup) {
    engine::GameObject* startup = QvCore::BuildStartupScene(*GetEngine().GetActiveScene());
    ASSERT_NE(startup, nullptr);
    EXPECT_NE(startup->GetComponent<QvGameplay::Analytics>(), nullptr);
    EXPECT_NE(startup->GetComponent<IronSourceManager>(), nullptr);

    auto* ads = startup->GetComponent<QvAds::AdsInterface>();
    ASSERT_NE(ads, nullptr);
    // Asserted, not just expected, because the next statement reads through the pointer.
    ASSERT_NE(ads->GetInterstitialClearPrefab(), nullptr);
    EXPECT_NE(ads->GetInterstitialClearPrefab()->GetComponent<QvAds::ClearInterstitialPopUp>(),
              nullptr);
    // Loading the template must not register it as the current pop-up, which would make it look
    // open with nothing on screen.
    EXPECT_EQ(QvAds::ClearInterstitialPopUp::Current(), nullptr) << "a template is not open";
    ASSERT_NE(ads->m_prefabRewardAdBlocker.Get(), nullptr);

    auto* crossPromotion = startup->GetComponent<QvCrossPromotion::CrossPromotionInterface>();
    ASSERT_NE(crossPromotion, nullptr);
    engine::GameObject* banner = crossPromotion->GetPrefabCrossPromotionBanner();
    ASSERT_NE(banner, nullptr);
    const auto* bannerComponent = banner->GetComponent<QvCrossPromotion::CrossPromotionBanner>();
    ASSERT_NE(bannerComponent, nullptr);
    // The banner's own reference has to be filled in the asset. A component without it would pass
    // the check above and still have nothing to work with.
    EXPECT_TRUE(bannerComponent->m_crossPromotion.IsSet());
    EXPECT_NE(crossPromotion->GetPrefabCrossPromotionAmbient(), nullptr);
    EXPECT_NE(crossPromotion->GetPrefabCrossPromotionInterstitial(), nullptr);

    // The real scene passes through the same first-frame start as the hand-made object, and one
    // start of each SDK shows that it carries no second copy of the components.
    Frames(1);
    EXPECT_EQ(engine::AdMediationSdk::Recorded().initCalls, 1);
    EXPECT_EQ(engine::SocialSdk::Recorded().appActivations, 1);
    GetEngine().Quit();
}

}  // namespace
}  // namespace sdkstartup_test
