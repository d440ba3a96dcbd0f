#include "app/Services.h"

#include <memory>

#include "core/device/DeviceFactories.h"
#include "core/facade/GameCoreAccess.h"
#include "core/progress/ProgressManager.h"
#include "core/savedata/SaveDataManager.h"
#include "core/usestats/UseStatsManager.h"
#include "engine/resource/Resources.h"
#include "services/haptics/HapticsManager.h"

namespace app {
namespace {

// The memory-warning relay frees what no one holds.
class DesktopStartupPlatform final : public QvCore::IStartupPlatform {
public:
    void UnloadUnusedAssets() override { engine::Resources::UnloadUnusedAssets(); }
};

}  // namespace

QvCore::ServiceFactories MakeServiceFactories() {
    QvCore::ServiceFactories factories;
    factories.platform = std::make_shared<DesktopStartupPlatform>();
    factories.saveDataManager = &QvCore::SaveData::SaveDataManager::CreateForStartup;
    factories.useStatsManager = &QvCore::Stats::UseStatsManager::CreateForStartup;
    QvCore::Facade::ProgressManagerAccess::SetRecordFactory(
        [] { return std::make_unique<QvGameCore::Progress::ProgressManager>(); });
    QvCore::Device::UseDeviceServices(factories);
    factories.hapticsManager = &QvHaptics::Haptics::HapticsManager::AddTo;
    return factories;
}

}  // namespace app
