#include "app/Services.h"

#include <memory>

#include "core/device/DeviceFactories.h"
#include "core/facade/GameCoreAccess.h"
#include "core/progress/ProgressManager.h"
#include "core/savedata/SaveDataManager.h"
#include "core/ui/CoreUI.h"
#include "core/usestats/UseStatsManager.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "services/analytics/AnalyticsManager.h"
#include "services/analytics/SystemSchemas.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioTypes.h"
#include "services/haptics/HapticsManager.h"
#include "services/localisation/LocalisationTypes.h"
#include "services/localisation/TextManager.h"

namespace app {
namespace {

// The memory-warning relay frees what no one holds.
class DesktopStartupPlatform final : public QvCore::IStartupPlatform {
public:
    void UnloadUnusedAssets() override { engine::Resources::UnloadUnusedAssets(); }
};

}  // namespace

std::shared_ptr<QvCore::Services::ClosedSchema> MakeLevelProgressEvent(
    int level, int stage, QvGameCore::Progress::ProgressState state) {
    using Schema = QvAnalytics::Analytics::GameLevelProgressSchema;
    return std::make_shared<Schema>(level, stage, static_cast<Schema::ProgressState>(state));
}

QvCore::ServiceFactories MakeServiceFactories() {
    QvCore::ServiceFactories factories;
    factories.platform = std::make_shared<DesktopStartupPlatform>();
    factories.saveDataManager = &QvCore::SaveData::SaveDataManager::CreateForStartup;
    factories.useStatsManager = &QvCore::Stats::UseStatsManager::CreateForStartup;
    factories.coreUI = &QvCore::UI::CoreUI::CreateForStartup;
    QvCore::Facade::ProgressManagerAccess::SetRecordFactory([] {
        return std::make_unique<QvGameCore::Progress::ProgressManager>(&MakeLevelProgressEvent);
    });
    factories.analyticsManager = [] { return QvAnalytics::Analytics::AnalyticsManager::Create(); };
    QvCore::Device::UseDeviceServices(factories);
    // The start-up scene names the audio hook by type, and content names the text lookup.
    QvAudio::RegisterAudioTypes(engine::TypeRegistry::Global());
    QvLocalisation::Localisation::RegisterLocalisationTypes(engine::TypeRegistry::Global());
    factories.textManager = &QvLocalisation::Localisation::TextManager::Create;
    factories.audioManager = &QvAudio::AudioManager::Create;
    factories.hapticsManager = &QvHaptics::Haptics::HapticsManager::AddTo;
    return factories;
}

}  // namespace app
