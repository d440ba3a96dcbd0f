/*
 * Assembles the table of service factories for the start-up object and connects parts that do not
 * know each other. MakeServiceFactories has two kinds of effect: it fills the table it returns,
 * and it installs static hooks and global type registrations that take hold at once. The event
 * makers and adapters above it wrap the concrete analytics schemas, so that callers pass plain
 * values and see the base schema types. Lookups through Umbrella sit inside callbacks and run when
 * those are called, not while the table is built.
 */
#include "app/Services.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/MetagameLinks.h"
#include "app/MetagameSettings.h"
#include "core/debug/Debugger.h"
#include "core/device/DeviceFactories.h"
#include "core/facade/GameCoreAccess.h"
#include "core/facade/Umbrella.h"
#include "core/gamecore/QvLoadGameSettings.h"
#include "core/notifications/LocalPushNotification.h"
#include "core/progress/ProgressManager.h"
#include "core/savedata/SaveDataManager.h"
#include "core/ui/PopUpReporting.h"
#include "core/usestats/UseStatsManager.h"
#include "core/web/WebCachesSetup.h"
#include "engine/device/SystemInfo.h"
#include "engine/input/Input.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "server/ServerFactory.h"
#include "server/player/PlayerHandler.h"
#include "services/ads/AdsTypes.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/SystemSchemas.h"
#include "services/attribution/AttributionManager.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioSoundList.h"
#include "services/audio/AudioTypes.h"
#include "services/crosspromotion/CrossPromotionTypes.h"
#include "services/gdpr/GDPRManager.h"
#include "services/gdpr/GDPRTypes.h"
#include "services/haptics/HapticsManager.h"
#include "services/idfa/IDFATypes.h"
#include "services/idfa/QvIDFAManager.h"
#include "services/localisation/LocalisationTypes.h"
#include "services/localisation/TextManager.h"
#include "services/rating/RatingTypes.h"
#include "services/rating/RatingsManager.h"
#include "services/sdkstartup/SdkStartupTypes.h"
#include "settings/GameSettings.h"
#include "settings/GameSettingsSetup.h"
#include "toolkit/widgets/TextWriter.h"

namespace app {
namespace {

// The memory-warning relay frees what no one holds.
class DesktopStartupPlatform final : public QvCore::IStartupPlatform {
public:
    void UnloadUnusedAssets() override { engine::Resources::UnloadUnusedAssets(); }
};

// Pop-ups report their episodes as player pop-up events.
class PopUpAnalytics final : public QvCore::UI::IPopUpAnalytics {
public:
    using Schema = QvAnalytics::Analytics::PlayerPopupSchema;

    int OpenEvent(const std::string& popupType) override {
        // The key returned here is the handle for the rest of the episode: JoinEvent and
        // CloseEvent find the event by it. The type goes into the schema now, and JoinEvent makes
        // no use of the one it is passed.
        return QvCore::Umbrella::Analytics().AddEventWithKey(std::make_shared<Schema>(popupType));
    }
    std::shared_ptr<QvCore::Services::OpenSchema> JoinEvent(int key, const std::string&) override {
        return QvCore::Umbrella::Analytics().GetOrJoinEventWithKey<Schema>(key);
    }
    void SetCloseTypeUnlessSet(QvCore::Services::OpenSchema& event,
                               const std::string& closeType) override {
        // The cast is unchecked, so event has to be a PlayerPopupSchema, as the ones from
        // JoinEvent are. Another type would be undefined behaviour.
        auto& popupEvent = static_cast<Schema&>(event);
        // The first close type wins: a second report for the same event leaves it unchanged.
        if (!popupEvent.HasSetCloseType()) {
            popupEvent.SetCloseType(closeType);
        }
    }
    void CloseEvent(int key) override {
        QvCore::Umbrella::Analytics().CloseEventWithKey<Schema>(key);
    }
};

std::shared_ptr<QvCore::Services::ClosedSchema> MakeGameLoadedEvent(int bootCount,
                                                                    bool settingsReceived) {
    return std::make_shared<QvAnalytics::Analytics::GameLoadedSchema>(bootCount, settingsReceived);
}

std::shared_ptr<QvCore::Services::ClosedSchema> MakePlayerCreatedEvent(
    const std::string& country, const std::vector<std::string>& segmentIDs) {
    // Device and screen values are read at the moment the event is made; the country and the
    // segments come from the caller.
    QvAnalytics::Analytics::PlayerCreatedInfo info;
    info.deviceModel = engine::SystemInfo::DeviceModel();
    info.deviceOs = engine::SystemInfo::OperatingSystem();
    info.processorType = engine::SystemInfo::ProcessorType();
    info.screenDpi = engine::Screen::Dpi();
    info.screenWidth = engine::Screen::Width();
    info.screenHeight = engine::Screen::Height();
    info.systemMemoryMb = engine::SystemInfo::SystemMemorySize();
    info.countryCode = country;
    info.segmentIds = segmentIDs;
    return std::make_shared<QvAnalytics::Analytics::PlayerCreatedSchema>(info);
}

std::shared_ptr<QvCore::Services::ClosedSchema> MakeHashedAdvertisingIDEvent(
    const std::string& hash) {
    return std::make_shared<QvAnalytics::Analytics::AdvertisingIDSchema>(hash);
}

std::shared_ptr<QvCore::Services::ClosedSchema> MakeGameSettingsReceivedEvent(float durationMs,
                                                                              int bootCount) {
    return std::make_shared<QvAnalytics::Analytics::GameSettingsReceivedSchema>(durationMs,
                                                                                bootCount);
}

// Handed to UseWebCaches as a function rather than a number, so the timeout can come from settings
// that arrive after set-up. Nullopt says that the document or its image group is missing and
// leaves the choice of a timeout to the caches.
std::optional<std::int64_t> ImageCacheTimeoutMs() {
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    if (!settings || !settings->webImageSettings) {
        return std::nullopt;
    }
    return settings->webImageSettings->imageCacheTimeout;
}

}  // namespace

std::shared_ptr<QvCore::Services::ClosedSchema> MakeLevelProgressEvent(
    int level, int stage, QvGameCore::Progress::ProgressState state) {
    using Schema = QvAnalytics::Analytics::GameLevelProgressSchema;
    // Converts by underlying number, so both ProgressState enums must give the same value to the
    // same state. A state added or moved in one has to be matched in the other, or events carry
    // the wrong state.
    return std::make_shared<Schema>(level, stage, static_cast<Schema::ProgressState>(state));
}

std::shared_ptr<QvCore::Services::ClosedSchema> MakeNotificationResponseEvent() {
    return std::make_shared<QvAnalytics::Analytics::PlayerNotificationResponseSchema>();
}

// PrepareGame calls this ahead of RegisterContentTypes and before the first scene is loaded, so
// the types registered below are known by the time a scene names them.
QvCore::ServiceFactories MakeServiceFactories() {
    QvCore::ServiceFactories factories;
    factories.initDebugger = &QvCore::Debug::Debugger::Init;
    // An object, not a function: this one instance is made now and shared by whoever holds the
    // table.
    factories.platform = std::make_shared<DesktopStartupPlatform>();
    factories.saveDataManager = &QvCore::SaveData::SaveDataManager::CreateForStartup;
    factories.useStatsManager = &QvCore::Stats::UseStatsManager::CreateForStartup;
    // Each ProgressManager made here is given the level event maker, so it can report progress
    // without naming the analytics schema.
    QvCore::Facade::ProgressManagerAccess::SetRecordFactory([] {
        return std::make_unique<QvGameCore::Progress::ProgressManager>(&MakeLevelProgressEvent);
    });
    QvCore::UI::PopUpReporting::InstallAnalytics(std::make_shared<PopUpAnalytics>());
    // The pointer leads into the sound list itself, so it is good only while that list lives. Null
    // says there is no list at the moment of the call; the talk sound below follows the same rule.
    QvCore::UI::PopUpReporting::InstallCloseSound([]() -> const QvAudio::AudioClipReference* {
        QvAudio::AudioSoundList* sounds = QvCore::Umbrella::Audio().AudioSoundList();
        return sounds ? &sounds->ButtonNegative : nullptr;
    });
    QvGameplay::TextWriter::InstallTalkSound([]() -> const QvAudio::AudioClipReference* {
        QvAudio::AudioSoundList* sounds = QvCore::Umbrella::Audio().AudioSoundList();
        return sounds ? &sounds->Talk : nullptr;
    });
    QvGameCore::LoadGame::QvLoadGameSettings::SetGameLoadedEventFactory(&MakeGameLoadedEvent);
    QvCore::Notifications::LocalPushNotification::SetResponseEventFactory(
        &MakeNotificationResponseEvent);
    factories.analyticsManager = [] { return QvAnalytics::Analytics::AnalyticsManager::Create(); };
    // This helper and UseWebCaches, UseGameSettings and UseServer below are given the table while
    // it is being built. Where a helper and a direct assignment set the same entry, the later one
    // stands, so keep that in mind when moving lines.
    QvCore::Device::UseDeviceServices(factories);
    QvCore::Utils::UseWebCaches(factories, QvCore::Utils::WebAddresses::FromEnvironment(),
                                &ImageCacheTimeoutMs);
    // The start-up scene names the audio hook by type, and content names the text lookup.
    QvAudio::RegisterAudioTypes(engine::TypeRegistry::Global());
    QvLocalisation::Localisation::RegisterLocalisationTypes(engine::TypeRegistry::Global());
    // Goes into the same global registry that PrepareGame passes to RegisterContentTypes, which
    // leaves the service types to this function.
    QvGDPR::GDPR::RegisterGDPRTypes(engine::TypeRegistry::Global());
    QvCore::IDFA::RegisterIDFATypes(engine::TypeRegistry::Global());
    QvRating::Rating::RegisterRatingTypes(engine::TypeRegistry::Global());
    QvAds::RegisterAdsTypes(engine::TypeRegistry::Global());
    QvCrossPromotion::RegisterCrossPromotionTypes(engine::TypeRegistry::Global());
    QvGameplay::RegisterSdkStartupTypes(engine::TypeRegistry::Global());
    factories.idfaManager = &QvCore::IDFA::QvIDFAManager::CreateForStartup;
    factories.gdprManager = &QvGDPR::GDPR::GDPRManager::CreateForStartup;
    factories.attributionManager = [] {
        return QvAttribution::Attribution::AttributionManager::Create();
    };
    factories.textManager = &QvLocalisation::Localisation::TextManager::Create;
    factories.ratingsManager = &QvRating::Rating::RatingsManager::CreateForStartup;
    factories.audioManager = &QvAudio::AudioManager::Create;
    factories.hapticsManager = &QvHaptics::Haptics::HapticsManager::AddTo;
    QvGameSettings::UseGameSettings(factories, &MakeGameSettingsReceivedEvent);
    // This call and the next set static hooks and leave the table alone: the meta-game asks for
    // settings and scenes later, when it needs them.
    UseMetagameSettings();
    LinkMetagameToGame();
    QvServer::Server::UseServer(factories, QvServer::Server::ServerHosts::FromEnvironment());
    // Filled by position, the player-created maker first. The two makers take different
    // parameters, so they cannot stand in for each other.
    QvServer::Server::PlayerHandler::InstallAnalyticsEvents(
        {&MakePlayerCreatedEvent, &MakeHashedAdvertisingIDEvent});
    return factories;
}

}  // namespace app
