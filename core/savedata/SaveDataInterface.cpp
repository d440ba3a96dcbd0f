/*
 * Gives the manager the game's own two buckets, which it registers, loads and saves after the
 * framework's.
 */
#include "core/savedata/SaveDataInterface.h"

#include "core/savedata/ProjectBuckets.h"

void ProjectSaveDataInterface::CreateProjectBuckets(
    std::vector<std::unique_ptr<QvCore::SaveData::BucketBase>>& bucketsToAdd) {
    bucketsToAdd.push_back(std::make_unique<BucketGameplaySubmodule>());
    bucketsToAdd.push_back(std::make_unique<BucketGameplay>());
}
