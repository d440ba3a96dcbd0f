/*
 * Answers questions about levels from two local scene lists, with m_order deciding which list is
 * read and how. LEVELS takes one scene per level from the simple list; LEVELS_WITH_STAGES takes a
 * single stage from the multi list, and LEVELS_WITH_CHUNKS takes all scenes of a level together.
 * Entry lookups pass m_loopedLevelBuffer along with the level, and SetOrder caps that buffer at
 * the level count. A missing list gives an empty scene list, not an error.
 */
#include "game/levels/LevelDataLocal.h"

#include <algorithm>

#include "engine/log/Log.h"

namespace {

// Leaves out references to scenes that do not exist, so an unset start, in-between or final scene
// puts no blank name in the load order.
void AddScene(std::vector<std::string>& scenes, const QvGameplay::SceneReference& scene) {
    if (scene.Exists()) {
        scenes.push_back(scene.GetName());
    }
}

}  // namespace

// The update event is not copied, so listeners of the original do not hear from the copy.
LevelDataLocal::LevelDataLocal(const LevelDataLocal& other)
    : QvCore::Utils::BaseBehaviour(other),
      ILevelData(other),
      m_loopedLevelBuffer(other.m_loopedLevelBuffer),
      m_simpleList(other.m_simpleList),
      m_multiList(other.m_multiList),
      m_randomSeedFudge(other.m_randomSeedFudge),
      m_order(other.m_order) {}

std::vector<std::string> LevelDataLocal::GetScenesInternal(int level, int stage) {
    switch (m_order) {
        case LevelOrderType::LEVELS: {
            std::vector<std::string> scenes;
            if (const SimpleSceneListData* list = m_simpleList.Get()) {
                AddScene(scenes, list->startScene);
                // Without an entry for the level, the start and final scenes are still returned.
                if (const auto* entry = list->GetSceneData(level, m_loopedLevelBuffer)) {
                    AddScene(scenes, entry->scene);
                }
                AddScene(scenes, list->finalScene);
            }
            return scenes;
        }
        case LevelOrderType::LEVELS_WITH_STAGES:
            return ScenesOfStage(level, stage);
        case LevelOrderType::LEVELS_WITH_CHUNKS:
            return ScenesOfChunks(level);
        default:
            return {};
    }
}

std::vector<std::string> LevelDataLocal::ScenesOfStage(int level, int stage) const {
    std::vector<std::string> scenes;
    const MultiSceneListData* list = m_multiList.Get();
    if (!list) {
        return scenes;
    }
    AddScene(scenes, list->startScene);
    if (const auto* entry = MultiEntry(level)) {
        // The sign is tested before the cast, since a negative stage would turn into a huge index.
        // A stage out of range is logged, and the start and final scenes still load.
        if (stage >= 0 && stage < static_cast<int>(entry->scenes.size())) {
            AddScene(scenes, entry->scenes[static_cast<std::size_t>(stage)]);
        } else {
            engine::Log::Error("LevelDataLocal: level " + std::to_string(level) + " has no stage " +
                               std::to_string(stage));
        }
    }
    AddScene(scenes, list->finalScene);
    return scenes;
}

std::vector<std::string> LevelDataLocal::ScenesOfChunks(int level) const {
    std::vector<std::string> scenes;
    const MultiSceneListData* list = m_multiList.Get();
    if (!list) {
        return scenes;
    }
    AddScene(scenes, list->startScene);
    if (const auto* entry = MultiEntry(level)) {
        for (std::size_t chunk = 0; chunk < entry->scenes.size(); ++chunk) {
            // The in-between scene goes before every chunk but the first: chunks A, B and C load
            // as start, A, between, B, between, C, final.
            if (chunk > 0) {
                AddScene(scenes, list->inbetweenScene);
            }
            AddScene(scenes, entry->scenes[chunk]);
        }
    }
    AddScene(scenes, list->finalScene);
    return scenes;
}

int LevelDataLocal::GetLevelSizeInternal(int level) {
    // A level of the simple list is one scene and so counts as one stage, whether or not the level
    // exists. In the multi list an unknown level has 0.
    if (UsesSimpleList()) {
        return 1;
    }
    const auto* entry = MultiEntry(level);
    return entry ? static_cast<int>(entry->scenes.size()) : 0;
}

std::string LevelDataLocal::GetUniqueIdInternal(int level, int stage) {
    // The id comes from the level's scene here, and stage plays no part.
    if (m_order == LevelOrderType::LEVELS) {
        const SimpleSceneListData* list = m_simpleList.Get();
        return list ? list->GetScene(level, m_loopedLevelBuffer) : std::string();
    }
    // With chunks, stage picks the chunk whose scene name is the id. A stage out of range, a
    // missing entry or another order ends in the empty string.
    if (m_order == LevelOrderType::LEVELS_WITH_CHUNKS) {
        const auto* entry = MultiEntry(level);
        if (entry && stage >= 0 && stage < static_cast<int>(entry->scenes.size())) {
            return entry->scenes[static_cast<std::size_t>(stage)].GetName();
        }
    }
    return {};
}

void LevelDataLocal::SetOrder(LevelOrderType order) {
    m_order = order;
    // The buffer can only shrink: 10 with 6 levels becomes 6, and a later switch to an order with
    // 20 levels leaves it at 6.
    m_loopedLevelBuffer = std::min(GetLevelCount(), m_loopedLevelBuffer);
}

engine::Result<ServerLevelRecord> LevelDataLocal::GetSeverLevelData(int, int) {
    // The answer depends on the order alone, so level and stage are ignored; orders not named here
    // get an empty record.
    if (m_order == LevelOrderType::LEVELS || m_order == LevelOrderType::LEVELS_WITH_CHUNKS) {
        return ServerLevelsNotImplemented();
    }
    return ServerLevelRecord();
}

int LevelDataLocal::GetLevelCount() {
    if (UsesSimpleList()) {
        const SimpleSceneListData* list = m_simpleList.Get();
        return list ? list->GetLevelCount() : 0;
    }
    const MultiSceneListData* list = m_multiList.Get();
    return list ? list->GetLevelCount() : 0;
}

ILevelData::Subscription LevelDataLocal::SubscribeLevelsUpdated(BasicDelegate listener) {
    return m_levelsUpdatedEvent.Subscribe(std::move(listener));
}

void LevelDataLocal::UnsubscribeLevelsUpdated(Subscription subscription) {
    m_levelsUpdatedEvent.Unsubscribe(subscription);
}

std::shared_ptr<engine::DataAsset> LevelDataLocal::GetLevelCustomDataAsset(int level) {
    if (m_order == LevelOrderType::LEVELS) {
        const SimpleSceneListData* list = m_simpleList.Get();
        const auto* entry = list ? list->GetSceneData(level, m_loopedLevelBuffer) : nullptr;
        // Lock yields a shared pointer, so the asset stays alive for as long as the caller holds
        // the result.
        return entry ? entry->m_customData.Lock() : nullptr;
    }
    if (m_order == LevelOrderType::LEVELS_WITH_STAGES ||
        m_order == LevelOrderType::LEVELS_WITH_CHUNKS) {
        const auto* entry = MultiEntry(level);
        return entry ? entry->m_customData.Lock() : nullptr;
    }
    return nullptr;
}

// Null stands for a missing list as well as a missing entry, so callers need a single check.
const MultiSceneListData::SceneData* LevelDataLocal::MultiEntry(int level) const {
    const MultiSceneListData* list = m_multiList.Get();
    return list ? list->GetSceneData(level, m_loopedLevelBuffer) : nullptr;
}
