/*
 * Makes the progression, ranking and replay classes known to the engine's type registry in one
 * call.
 */
#include "metagame/progression/ProgressionTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "metagame/progression/Experience.h"
#include "metagame/progression/ExperienceManager.h"
#include "metagame/progression/ExperienceWidget.h"
#include "metagame/progression/ResourcesManager.h"
#include "metagame/progression/ResourcesWidget.h"
#include "metagame/progression/ScoreManager.h"
#include "metagame/progression/ScoreWidget.h"
#include "metagame/rankings/RankedPlayer.h"
#include "metagame/rankings/RankingCell.h"
#include "metagame/rankings/RankingManager.h"
#include "metagame/rankings/RankingWidget.h"
#include "metagame/rankings/RealTimeRankingWidget.h"
#include "metagame/replays/GhostManager.h"
#include "metagame/replays/GhostPlayer.h"

namespace QvGameplay {

// The classes are named by hand, so a new component of these kits needs its own line and include
// here. ExpData is a data asset and goes through the same call as the components. Its nested
// LevelData has no line: ExpData describes it as the element type of its levelData field.
void RegisterProgressionTypes(engine::TypeRegistry& types) {
    types.Register<ScoreManager>();
    types.Register<ScoreWidget>();
    types.Register<ExpData>();
    types.Register<Experience>();
    types.Register<ExperienceManager>();
    types.Register<ExperienceWidget>();
    types.Register<ResourcesManager>();
    types.Register<ResourcesWidget>();
    types.Register<Rankings::RankedPlayer>();
    types.Register<Rankings::RankingManager>();
    types.Register<Rankings::RankingCell>();
    types.Register<Rankings::RankingWidget>();
    types.Register<Rankings::RealTimeRankingWidget>();
    types.Register<Replays::GhostManager>();
    types.Register<Replays::GhostPlayer>();
}

}  // namespace QvGameplay
