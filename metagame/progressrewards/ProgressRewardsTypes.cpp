/*
 * Adds the four progress-reward component types to the registry it is handed; it keeps no state,
 * and a further component of this feature needs its own line here to be registered with them.
 */
#include "metagame/progressrewards/ProgressRewardsTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "metagame/progressrewards/PopUpProgressReward.h"
#include "metagame/progressrewards/ProgressRewardItem.h"
#include "metagame/progressrewards/ProgressRewardItemAudio.h"
#include "metagame/progressrewards/ProgressRewardManager.h"

namespace QvGameplay {

void RegisterProgressRewardsTypes(engine::TypeRegistry& types) {
    types.Register<ProgressRewardManager>();
    types.Register<PopUpProgressReward>();
    types.Register<ProgressRewardItem>();
    types.Register<ProgressRewardItemAudio>();
}

}  // namespace QvGameplay
