/*
 * Sets up the game's own buckets with their key lists and carries old progress values over to the
 * keys ProgressManager uses. The move and the removal are separate start-up steps:
 * BucketGameplaySubmodule first copies level and stage to the new keys, then deletes the old ones.
 * In the reverse order the player's progress would be lost.
 */
#include "core/savedata/ProjectBuckets.h"

#include "core/progress/ProgressManager.h"
#include "core/savedata/SaveDataManager.h"

using QvCore::SaveData::SaveDataManager;
using QvGameCore::Progress::ProgressManager;

namespace {

void MoveOldProgressValue(SaveDataManager& saveDataManager, const char* oldKey,
                          const char* newKey) {
    // Levels and stages count from 0, so -1 can stand for an absent value: a stored 0 is still
    // moved. An old level of 4 is written under the new key, replacing a value already there.
    const int value = saveDataManager.GetInt(oldKey, {}, -1);
    if (value != -1) {
        saveDataManager.SetInt(newKey, {}, value);
    }
}

}  // namespace

// PROGRESS_MANAGER_LEVEL and PROGRESS_MANAGER_STAGE are the old progress keys, listed here
// although current progress is kept under ProgressManager's keys. A key in this list must not be
// claimed by another bucket, because ClaimKey leaves it with whichever came first.
BucketGameplaySubmodule::BucketGameplaySubmodule()
    : KeyListBucket(BUCKET_KEY, {SIMPLE_BANK_MONEY,
                                 SCORE_MANAGER_BEST_SCORE,
                                 EXP_MANAGER_CURRENT_XP,
                                 EXP_MANAGER_CURRENT_LEVEL,
                                 PROGRESS_MANAGER_LEVEL,
                                 PROGRESS_MANAGER_STAGE,
                                 UPGRADE_MANAGER_UPGRADE,
                                 WHILE_AWAY_TIME_STAMP,
                                 UPGRADE_PURCHASED,
                                 UPGRADE_UNAFFORD_COUNT,
                                 UNLOCKED_ITEMS,
                                 SKIPPED_ITEMS,
                                 EQUIPPED_ITEMS,
                                 PRIZE_BOX_KEYS,
                                 PRIZE_BOX_CURRENT_INDEX,
                                 PROGRESS_REWARD_CURRENT_PERCENT,
                                 SEEN_ITEMS,
                                 CURRENT_COSMETIC_ITEM,
                                 DOUBLE_BUTTON_IGNORE_COUNT,
                                 VISITS_TO_PRIZE_BOX_SCREEN,
                                 COSMETIC_UNLOCK_INDEX,
                                 VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC,
                                 UPGRADE_AFFORD_COUNT,
                                 UPGRADE_DECAY,
                                 OBJECT_CUSTOMISATION_ITEMS_UNLOCKED,
                                 OBJECT_CUSTOMISATION_ITEMS_EQUIPPED,
                                 OBJECT_CUSTOMISATION_RANDOM_UNLOCK_INDEX}) {}

void BucketGameplaySubmodule::TransferAnyKeysToAnotherBucket(SaveDataManager& saveDataManager) {
    MoveOldProgressValue(saveDataManager, PROGRESS_MANAGER_LEVEL, ProgressManager::LEVEL_KEY);
    MoveOldProgressValue(saveDataManager, PROGRESS_MANAGER_STAGE, ProgressManager::STAGE_KEY);
}

// Once the old keys are gone, the move at later starts finds -1 and leaves newer progress alone.
// If they stayed, each start would put the old level and stage back.
void BucketGameplaySubmodule::RemoveAnyOldKeys(SaveDataManager& saveDataManager) {
    saveDataManager.DeleteKey(PROGRESS_MANAGER_LEVEL);
    saveDataManager.DeleteKey(PROGRESS_MANAGER_STAGE);
}

BucketGameplay::BucketGameplay() : KeyListBucket(BUCKET_KEY, {SAMPLE_KEY}) {}

// The order of the keys has no effect on where values are stored, since each is claimed by name.
BucketTournaments::BucketTournaments()
    : KeyListBucket(BUCKET_KEY, {CURRENT_TOURNAMENT_INDEX, HIGHEST_BEATEN_TOURNAMENT_INDEX,
                                 CURRENT_TOURNAMENT_TITLE, CURRENT_TOURNAMENT_ELIMINATION_AMOUNT,
                                 CURRENT_TOURNAMENT_CURRENT_ROUND, CURRENT_TOURNAMENT_FINAL_ROUND,
                                 CURRENT_TOURNAMENT_COMPETITORS}) {}
