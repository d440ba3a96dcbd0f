#pragma once

#include <memory>
#include <vector>

#include "core/savedata/SaveDataManager.h"
#include "core/utils/BaseBehaviour.h"

namespace QvCore::SaveData {

// The scene component on the start-up object that supplies the project's buckets.
class SaveDataInterface : public Utils::BaseBehaviour, public SaveDataManager::IDelegate {
protected:
    SaveDataInterface() = default;
    SaveDataInterface(const SaveDataInterface& other) = default;
};

}  // namespace QvCore::SaveData

// The game project's save-data interface: BucketGameplaySubmodule, then BucketGameplay.
class ProjectSaveDataInterface final : public QvCore::SaveData::SaveDataInterface {
    ENGINE_COMPONENT(ProjectSaveDataInterface, "ProjectSaveDataInterface")
public:
    ProjectSaveDataInterface() = default;

    void CreateProjectBuckets(
        std::vector<std::unique_ptr<QvCore::SaveData::BucketBase>>& bucketsToAdd) override;
};
