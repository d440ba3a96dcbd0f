/*
 * Hands the kit's asset and component classes to the engine's type registry, one template call for
 * each, with the registry supplied by the caller and no state kept here.
 */
#include "metagame/upgrades/UpgradeTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "metagame/payout/InGameRVOfferedAnalyticsButton.h"
#include "metagame/payout/VideoEarningsButtons.h"
#include "metagame/upgrades/OfflineEarningsPopUp.h"
#include "metagame/upgrades/UpgradeButton.h"
#include "metagame/upgrades/UpgradeButtonGroup.h"
#include "metagame/upgrades/UpgradeData.h"
#include "metagame/upgrades/UpgradeManager.h"

namespace QvGameplay {

// A type added to the kit needs its own call here.
void RegisterUpgradeTypes(engine::TypeRegistry& types) {
    types.Register<UpgradeData>();
    types.Register<UpgradeManager>();
    types.Register<UpgradeButton>();
    types.Register<UpgradeButtonGroup>();
    types.Register<OfflineEarningsPopUp>();
    types.Register<VideoEarningsButtons>();
    types.Register<InGameRVOfferedAnalyticsButton>();
    types.Register<AndroidAdIcon>();
}

}  // namespace QvGameplay
