#pragma once

#include "core/savedata/KeyListBucket.h"

// The game project's buckets.

// The meta-game's values, and the old progress keys that are moved to the progress record's
// keys at every start and then deleted (with any bare preference), so they move at most once.
class BucketGameplaySubmodule final : public QvCore::SaveData::KeyListBucket {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAYSUBMODULE";

    static constexpr const char* SIMPLE_BANK_MONEY = "simple_bank_money";
    static constexpr const char* SCORE_MANAGER_BEST_SCORE = "best_score";
    static constexpr const char* EXP_MANAGER_CURRENT_XP = "current_xp";
    static constexpr const char* EXP_MANAGER_CURRENT_LEVEL = "current_level";
    static constexpr const char* PROGRESS_MANAGER_LEVEL = "progress_manager_level";
    static constexpr const char* PROGRESS_MANAGER_STAGE = "progress_manager_stage";
    static constexpr const char* UPGRADE_MANAGER_UPGRADE = "upgrade_manager_upgrade";
    static constexpr const char* WHILE_AWAY_TIME_STAMP = "while_away_time_stamp";
    static constexpr const char* UPGRADE_PURCHASED = "upgrade_purchased";
    static constexpr const char* UPGRADE_UNAFFORD_COUNT = "upgrade_unafford_cost";
    static constexpr const char* UNLOCKED_ITEMS = "unlocked_items";
    static constexpr const char* SKIPPED_ITEMS = "skipped_items";
    static constexpr const char* EQUIPPED_ITEMS = "equiped_items";
    static constexpr const char* PRIZE_BOX_KEYS = "prize_box_keys";
    static constexpr const char* PRIZE_BOX_CURRENT_INDEX = "prize_box_current_index";
    static constexpr const char* PROGRESS_REWARD_CURRENT_PERCENT =
        "progress_reward_current_progress";
    static constexpr const char* SEEN_ITEMS = "seen_cosmetics";
    static constexpr const char* CURRENT_COSMETIC_ITEM = "current_cosmetic";
    static constexpr const char* DOUBLE_BUTTON_IGNORE_COUNT = "double_button_ignore_count";
    static constexpr const char* VISITS_TO_PRIZE_BOX_SCREEN = "visits_to_prize_box_screen";
    static constexpr const char* COSMETIC_UNLOCK_INDEX = "cosmetic_unlock_index";
    static constexpr const char* VISITS_TO_PRIZE_BOX_SCREEN_NO_COSMETIC =
        "visits_to_prize_box_screen_no_cosmetic";
    static constexpr const char* UPGRADE_AFFORD_COUNT = "upgrade_afford_cost";
    static constexpr const char* UPGRADE_DECAY = "upgrade_decay";
    static constexpr const char* OBJECT_CUSTOMISATION_ITEMS_UNLOCKED =
        "qvgameplay_object_customisation_unlocked_items";
    static constexpr const char* OBJECT_CUSTOMISATION_ITEMS_EQUIPPED =
        "qvgameplay_object_customisation_equipped_items";
    static constexpr const char* OBJECT_CUSTOMISATION_RANDOM_UNLOCK_INDEX =
        "object_customisation_random_unlock_index";

    BucketGameplaySubmodule();

    // An old level or stage other than -1 is written to the progress record's key.
    void TransferAnyKeysToAnotherBucket(
        QvCore::SaveData::SaveDataManager& saveDataManager) override;
    void RemoveAnyOldKeys(QvCore::SaveData::SaveDataManager& saveDataManager) override;
};

// A bucket whose one key nothing reads or writes.
class BucketGameplay final : public QvCore::SaveData::KeyListBucket {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_GAMEPLAY";
    static constexpr const char* SAMPLE_KEY = "sample_ley";

    BucketGameplay();
};

// The tournament kit's state. The game project does not create it: without it these keys have
// no bucket, so reads give their defaults and writes are dropped. A game that runs tournaments
// adds it with its other buckets.
class BucketTournaments final : public QvCore::SaveData::KeyListBucket {
public:
    static constexpr const char* BUCKET_KEY = "BUCKET_TOURNAMENT";

    static constexpr const char* CURRENT_TOURNAMENT_INDEX = "CURRENT_TOURNAMENT_INDEX";
    static constexpr const char* HIGHEST_BEATEN_TOURNAMENT_INDEX =
        "HIGHEST_BEATEN_TOURNAMENT_INDEX";
    static constexpr const char* CURRENT_TOURNAMENT_TITLE = "CURRENT_TOURNAMENT_TITLE";
    static constexpr const char* CURRENT_TOURNAMENT_ELIMINATION_AMOUNT =
        "CURRENT_TOURNAMENT_ELIMINATION_AMOUNT";
    static constexpr const char* CURRENT_TOURNAMENT_CURRENT_ROUND =
        "CURRENT_TOURNAMENT_CURRENT_ROUND";
    static constexpr const char* CURRENT_TOURNAMENT_FINAL_ROUND = "CURRENT_TOURNAMENT_FINAL_ROUND";
    static constexpr const char* CURRENT_TOURNAMENT_COMPETITORS = "CURRENT_TOURNAMENT_COMPETITORS";

    BucketTournaments();
};
