/*
 * Ties server keys to the members of the gameplay tuning groups. The tables form a tree: the
 * gameplay settings hold one prize box, cosmetic, progress reward, customisation and tournament
 * group each, and the last two hold lists of further records. The video reward button settings
 * stand outside that tree. Each key is spelt like its member, and since each type has its own
 * table, the same key can occur in several of them with a different type.
 */
#include "settings/groups/GameplayGroups.h"

#include "server/objects/ServerFieldOps.h"

namespace QvGameSettings::GameSettings {

// cosmeticUnlockOrder is a list of integers here but a list of strings in the cosmetic settings,
// so the two values cannot be swapped.
void PrizeBoxSettings::AddMappings(MappingBuilder<PrizeBoxSettings>& m) {
    using G = PrizeBoxSettings;
    m.Map("giveKeyEveryX", &G::giveKeyEveryX)
        .Map("prizeOrder", &G::prizeOrder)
        .Map("cosmeticUnlockOrder", &G::cosmeticUnlockOrder)
        .Map("adLocation", &G::adLocation)
        .Map("timeBeforeNoThanksAppears", &G::timeBeforeNoThanksAppears)
        .Map("forceCosmeticAfterX", &G::forceCosmeticAfterX)
        .Map("repeatLastXPrizeOrder", &G::repeatLastXPrizeOrder)
        .Map("enabled", &G::enabled)
        .Map("repeatLastCosmeticUnlockOrder", &G::repeatLastCosmeticUnlockOrder)
        .Map("prizeOrderScalar", &G::prizeOrderScalar);
}

void CosmeticSettings::AddMappings(MappingBuilder<CosmeticSettings>& m) {
    using G = CosmeticSettings;
    m.Map("cosmeticUnlockOrder", &G::cosmeticUnlockOrder)
        .Map("cosmeticPurchasableOrder", &G::cosmeticPurchasableOrder)
        .Map("cosmeticPurchasablePriceOrder", &G::cosmeticPurchasablePriceOrder)
        .Map("unlockEveryLevel", &G::unlockEveryLevel)
        .Map("timeBeforeMissOutShown", &G::timeBeforeMissOutShown);
}

// Near twins of the prize box keys are spelt differently: isEnabled here against enabled there,
// and timeBeforeNoThanksShown against timeBeforeNoThanksAppears. A line copied from one table to
// the other would name a key that this group does not use.
void ProgressRewardSettings::AddMappings(MappingBuilder<ProgressRewardSettings>& m) {
    using G = ProgressRewardSettings;
    m.Map("progressTowardsRewardDefault", &G::progressTowardsRewardDefault)
        .Map("progressTowardsRewardOverride", &G::progressTowardsRewardOverride)
        .Map("fillLerpTime", &G::fillLerpTime)
        .Map("isEnabled", &G::isEnabled)
        .Map("useRewardAd", &G::useRewardAd)
        .Map("adLocation", &G::adLocation)
        .Map("timeBeforeNoThanksShown", &G::timeBeforeNoThanksShown)
        .Map("allowAnotherRewardUnlock", &G::allowAnotherRewardUnlock)
        .Map("stillLockedContinueTime", &G::stillLockedContinueTime)
        .Map("equipAfterRV", &G::equipAfterRV);
}

void ObjectCustomisationItemServerData::AddMappings(
    MappingBuilder<ObjectCustomisationItemServerData>& m) {
    using G = ObjectCustomisationItemServerData;
    m.Map("clientID", &G::clientID)
        .Map("price", &G::price)
        .Map("isRewardVideo", &G::isRewardVideo)
        .Map("isDefault", &G::isDefault)
        .Map("isRandomUnlock", &G::isRandomUnlock);
}

// The middle level of the customisation tree. itemData is a list of item records, and clientID
// names the category here, whereas the same key inside an item names the item.
void ObjectCustomisationServerCategoryData::AddMappings(
    MappingBuilder<ObjectCustomisationServerCategoryData>& m) {
    using G = ObjectCustomisationServerCategoryData;
    m.Map("clientID", &G::clientID)
        .Map("itemData", &G::itemData)
        .Map("randomUnlockPrices", &G::randomUnlockPrices);
}

// The top of the customisation tree: categoryData leads to the categories and through them to
// their items. A setting for a single item therefore belongs two tables down, not here.
void ObjectCustomisationSettings::AddMappings(MappingBuilder<ObjectCustomisationSettings>& m) {
    using G = ObjectCustomisationSettings;
    m.Map("categoryData", &G::categoryData).Map("progressRewardList", &G::progressRewardList);
}

void Tournament::AddMappings(MappingBuilder<Tournament>& m) {
    m.Map("tournamentClientID", &Tournament::tournamentClientID)
        .Map("playersEliminatedPerRound", &Tournament::playersEliminatedPerRound)
        .Map("playerStartAmount", &Tournament::playerStartAmount)
        .Map("numberOfRounds", &Tournament::numberOfRounds);
}

// The switch and the reset index apply to the whole group; the player and round counts belong to
// the individual entries of tournaments.
void TournamentSettings::AddMappings(MappingBuilder<TournamentSettings>& m) {
    using G = TournamentSettings;
    m.Map("tournamentIsActive", &G::tournamentIsActive)
        .Map("tournamentResetIndex", &G::tournamentResetIndex)
        .Map("tournaments", &G::tournaments);
}

// Joins the separate groups into one. A new group needs its own table, a member in the header and
// a line here; without the line its values are not read as part of the gameplay settings.
void GameplaySettings::AddMappings(MappingBuilder<GameplaySettings>& m) {
    using G = GameplaySettings;
    m.Map("repeatLastXLevels", &G::repeatLastXLevels)
        .Map("prizeBoxSettings", &G::prizeBoxSettings)
        .Map("cosmeticSettings", &G::cosmeticSettings)
        .Map("progressRewardSettings", &G::progressRewardSettings)
        .Map("objectCustomisationSettings", &G::objectCustomisationSettings)
        .Map("tournamentSettings", &G::tournamentSettings);
}

void VideoRewardButtonSettings::AddMappings(MappingBuilder<VideoRewardButtonSettings>& m) {
    using G = VideoRewardButtonSettings;
    m.Map("adLocationDouble", &G::adLocationDouble)
        .Map("adLocationTriple", &G::adLocationTriple)
        .Map("earningsType", &G::earningsType)
        .Map("ignoreDoubleTargetShowTriple", &G::ignoreDoubleTargetShowTriple)
        .Map("collectButtonDelayTime", &G::collectButtonDelayTime)
        .Map("doubleTripleButtonDelayTime", &G::doubleTripleButtonDelayTime)
        .Map("resetDoubleIgnoreCount", &G::resetDoubleIgnoreCount);
}

}  // namespace QvGameSettings::GameSettings
