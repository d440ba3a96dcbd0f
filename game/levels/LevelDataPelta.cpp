/*
 * Keeps the server's levels as two parallel lists, m_scenes with the scene entries and m_levels
 * with the records, both indexed by level. SetOrder stores the order type and sends a request; the
 * answer handler clears both lists, rebuilds them in the order document's sequence and then raises
 * the updated event. Queries first map the asked level through LevelAdjuster, so levels past the
 * end can repeat earlier ones. Code that adds or removes a level must change both lists together,
 * since one index reads both.
 */
#include "game/levels/LevelDataPelta.h"

#include <algorithm>
#include <cctype>
#include <string_view>
#include <utility>

#include "core/facade/Vorlane.h"
#include "engine/log/Log.h"
#include "engine/scene/SceneManager.h"
#include "game/levels/LevelRequest.h"
#include "server/ResponseObjectHandler.h"
#include "settings/GameSettings.h"

namespace {

// Read once, in the constructor, so a later change of the settings does not reach a source that
// already exists.
int RepeatLastXLevels() {
    const std::shared_ptr<QvGameSettings::GameSettings::GameSettings> settings =
        Vorlane::GetGameSettings();
    return settings && settings->gameplaySettings ? settings->gameplaySettings->repeatLastXLevels
                                                  : 0;
}

// A server scene name loads only when it names a build scene; names that could reach outside the
// scene folder are refused before they are looked up.
bool IsLoadableServerScene(const std::string& name) {
    // The ".." test matches anywhere in the name, so "a..b" is refused too.
    if (name.find('/') != std::string::npos || name.find('\\') != std::string::npos ||
        name.find("..") != std::string::npos) {
        engine::Log::Warning("LevelDataPelta: scene name '" + name +
                             "' is not a plain name; left out");
        return false;
    }
    if (!engine::SceneManager::CanLoadScene(name)) {
        engine::Log::Warning("LevelDataPelta: scene '" + name +
                             "' is not on the build list; left out");
        return false;
    }
    return true;
}

// An empty name is dropped without a warning, because an unset start or end chunk is a normal
// case.
void AddLoadableScene(std::vector<std::string>& scenes, const std::string& name) {
    if (!name.empty() && IsLoadableServerScene(name)) {
        scenes.push_back(name);
    }
}

// The lambda takes unsigned char because std::tolower is undefined for negative values, which a
// plain char can hold for non-ASCII bytes.
std::string LowerCase(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

}  // namespace

LevelDataPelta::LevelDataPelta() : m_loopedLevelBuffer(RepeatLastXLevels()) {}

// With no levels the count is 0, so no index can pass the range check and the result is -1
// whatever LoopedLevelIndex gives. Callers test for a negative value before they index the lists.
int LevelDataPelta::LevelAdjuster(int level) const {
    const int count = static_cast<int>(m_scenes.size());
    const int adjusted = LoopedLevelIndex(level, m_loopedLevelBuffer, count);
    return adjusted >= 0 && adjusted < count ? adjusted : -1;
}

// The result is the start chunk, the entry's scenes and the end chunk, in that order. Each name
// passes AddLoadableScene on its own, so one that can't be loaded shortens the list without
// emptying it.
std::vector<std::string> LevelDataPelta::GetScenesInternal(int level, int stage) {
    std::vector<std::string> scenes;
    const int adjusted = LevelAdjuster(level);
    if (adjusted < 0) {
        return scenes;
    }
    const std::vector<std::string>& entries = m_scenes[static_cast<std::size_t>(adjusted)];
    if (stage < 0 || stage >= static_cast<int>(entries.size())) {
        engine::Log::Error("LevelDataPelta: level " + std::to_string(level) + " has no stage " +
                           std::to_string(stage));
        return scenes;
    }
    const std::string& entry = entries[static_cast<std::size_t>(stage)];
    AddLoadableScene(scenes, m_startChunk);
    // A stage entry is one scene name and is taken whole. Other types are split at ';': "a;b;"
    // gives "a", then "b", and the closing ';' leaves an empty rest that ends the loop. An entry
    // without ';', as LEVELS stores, comes out as a single name.
    if (m_order == LevelOrderType::LEVELS_WITH_STAGES) {
        AddLoadableScene(scenes, entry);
    } else {
        std::string_view rest = entry;
        while (!rest.empty()) {
            const std::size_t end = rest.find(';');
            AddLoadableScene(scenes, std::string(rest.substr(0, end)));
            rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        }
    }
    AddLoadableScene(scenes, m_endChunk);
    return scenes;
}

int LevelDataPelta::GetLevelSizeInternal(int level) {
    const int adjusted = LevelAdjuster(level);
    return adjusted < 0 ? 0 : static_cast<int>(m_scenes[static_cast<std::size_t>(adjusted)].size());
}

// Built from the adjusted index, so two levels that loop to the same entry share an id. The stage
// is not checked against the level's size.
std::string LevelDataPelta::GetUniqueIdInternal(int level, int stage) {
    const int adjusted = LevelAdjuster(level);
    return adjusted < 0 ? std::string()
                        : "l" + std::to_string(adjusted) + "s" + std::to_string(stage);
}

// The type is stored before the request because the answer handler reads m_order to choose how to
// build. Until an answer comes, the lists already built stay in place.
void LevelDataPelta::SetOrder(LevelOrderType order) {
    m_order = order;
    GetLevels();
}

// GetLevelsSuccess stores one record per level, so for a level with three stages stage 0 gives the
// record and stages 1 and 2 give null. That null is a successful result, not an error.
engine::Result<ServerLevelRecord> LevelDataPelta::GetSeverLevelData(int level, int stage) {
    const int adjusted = LevelAdjuster(level);
    if (adjusted < 0) {
        return ServerLevelRecord();
    }
    const std::vector<ServerLevelRecord>& records = m_levels[static_cast<std::size_t>(adjusted)];
    return stage >= 0 && stage < static_cast<int>(records.size())
               ? records[static_cast<std::size_t>(stage)]
               : ServerLevelRecord();
}

// One refused entry removes the whole level, while a level without entries stays. The filter sees
// the stored entry, which for LEVELS_WITH_CHUNKS is the joined text such as "a;b;".
void LevelDataPelta::ApplyDataFilter(FilterByClientId filterFunc) {
    if (!filterFunc) {
        return;
    }
    // Runs from the last level down, so an erase shifts only levels that were already checked.
    for (std::size_t level = m_scenes.size(); level-- > 0;) {
        const std::vector<std::string>& entries = m_scenes[level];
        if (std::any_of(entries.begin(), entries.end(),
                        [&filterFunc](const std::string& entry) { return !filterFunc(entry); })) {
            m_scenes.erase(m_scenes.begin() + static_cast<std::ptrdiff_t>(level));
            m_levels.erase(m_levels.begin() + static_cast<std::ptrdiff_t>(level));
        }
    }
}

// Removes single entries but never a level, so level indexes don't move; a level that loses all
// its entries reports a size of 0.
void LevelDataPelta::ApplyStageFilter(FilterByClientId filterFunc) {
    if (!filterFunc) {
        return;
    }
    for (std::size_t level = 0; level < m_scenes.size(); ++level) {
        std::vector<std::string>& entries = m_scenes[level];
        std::vector<ServerLevelRecord>& records = m_levels[level];
        for (std::size_t entry = entries.size(); entry-- > 0;) {
            if (filterFunc(entries[entry])) {
                continue;
            }
            // A record goes with its entry only while the two counts match. With three entries and
            // one record, refusing two entries leaves the record; refusing the third as well finds
            // one of each and removes both.
            if (records.size() == entries.size()) {
                records.erase(records.begin() + static_cast<std::ptrdiff_t>(entry));
            }
            entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(entry));
        }
    }
}

ILevelData::Subscription LevelDataPelta::SubscribeLevelsUpdated(BasicDelegate listener) {
    return m_levelsUpdatedEvent.Subscribe(std::move(listener));
}

void LevelDataPelta::UnsubscribeLevelsUpdated(Subscription subscription) {
    m_levelsUpdatedEvent.Unsubscribe(subscription);
}

// Searches for level documents as the hits and the level-order document as the helper object,
// which GetLevelsSuccessCallback reads back by the same types.
void LevelDataPelta::GetLevels() {
    using QvServer::Server::CacheSearchCriteria;
    using QvServer::Server::ResponseObjectHandler;
    QvServer::Requests::BaseOptions options;
    options.cacheTimeOut = LEVELS_CACHE_TIMEOUT;
    auto hitSearch =
        std::make_shared<CacheSearchCriteria>(CacheSearchCriteria::Of<GameRequests::Level>());
    std::vector<std::shared_ptr<CacheSearchCriteria>> helperSearch{
        std::make_shared<CacheSearchCriteria>(CacheSearchCriteria::Of<GameRequests::LevelOrder>())};
    AddToSearch(helperSearch);
    // The callbacks hold a raw this, so they test this weak pointer before touching it. It expires
    // when the source is destroyed, and an answer that arrives later is dropped.
    const std::weak_ptr<bool> alive = m_alive;
    const auto answer = [this, alive](ResponseObjectHandler* objHandler) {
        if (!alive.expired()) {
            GetLevelsSuccessCallback(objHandler);
        }
    };
    LevelRequest::GetLevels(
        options, std::move(hitSearch), std::move(helperSearch),
        [this, alive](const engine::JsonTree&) {
            if (!alive.expired()) {
                GetLevelsFailed();
            }
        },
        answer, answer);
}

// The updated event is not raised, since the lists have not changed.
void LevelDataPelta::GetLevelsFailed() {
    engine::Log::Warning("LevelDataPelta: the levels request failed; the levels are kept");
}

// Needs no new request: the chunks are added when scenes are asked for, not when the lists are
// built. An empty name leaves that chunk out.
void LevelDataPelta::SetStartEndChunk(std::string startChunk, std::string endChunk) {
    m_startChunk = std::move(startChunk);
    m_endChunk = std::move(endChunk);
}

bool LevelDataPelta::IsEndLevelStage(const GameRequests::Level& level) {
    return LowerCase(level.levelType) == END_STAGE_TAG;
}

void LevelDataPelta::GetLevelsSuccessCallback(QvServer::Server::ResponseObjectHandler* objHandler) {
    if (!objHandler) {
        return;
    }
    // AddLevelToSystem appends, so without this clearing a second answer would add its entries to
    // the first one's levels. A null handler returns earlier and keeps the lists.
    m_levels.clear();
    m_scenes.clear();
    std::vector<ServerLevelRecord> ordered;
    // Without an order document nothing is ordered, so the normal build leaves the lists empty,
    // and listeners are still told.
    if (const auto order = objHandler->GetHelperObject<GameRequests::LevelOrder>()) {
        for (const std::string& id : order->orderedLevelIDs) {
            if (ServerLevelRecord level = objHandler->GetHit<GameRequests::Level>(id)) {
                ordered.push_back(std::move(level));
            } else {
                engine::Log::Warning("LevelDataPelta: ordered level '" + id +
                                     "' is not in the answer; skipped");
            }
        }
    }
    if (m_order == LevelOrderType::OVERRIDE) {
        OverrideGetLevelsSuccess(ordered, objHandler);
    } else {
        GetLevelsSuccess(ordered);
    }
    m_levelsUpdatedEvent.Raise();
}

void LevelDataPelta::GetLevelsSuccess(const std::vector<ServerLevelRecord>& levels) {
    int levelIndex = 0;
    std::string chunks;
    for (const ServerLevelRecord& level : levels) {
        switch (m_order) {
            case LevelOrderType::LEVELS:
                AddLevelToSystem(levelIndex++, level, {level->clientID});
                break;
            case LevelOrderType::LEVELS_WITH_STAGES:
                AddLevelToSystem(levelIndex++, level, level->stageIDs);
                break;
            // Records without stage ids gather in chunks until one is an end stage: A, then B as
            // end stage, gives one level with the entry "A;B;" and B's record. A record with stage
            // ids closes the level at once, after any chunks already gathered. Chunks left when
            // the records run out form no level.
            case LevelOrderType::LEVELS_WITH_CHUNKS:
                if (!level->stageIDs.empty()) {
                    for (const std::string& id : level->stageIDs) {
                        chunks += id + ";";
                    }
                } else {
                    chunks += level->clientID + ";";
                    if (!IsEndLevelStage(*level)) {
                        // Leaves the switch, not the loop, so the next record goes on filling the
                        // same level.
                        break;
                    }
                }
                // The exchange hands over the gathered text and empties it, so the next level
                // starts without these chunks.
                AddLevelToSystem(levelIndex++, level, {std::exchange(chunks, std::string())});
                break;
            default:
                break;
        }
    }
}

void LevelDataPelta::AddLevelToSystem(int levelIndex, const ServerLevelRecord& level,
                                      std::vector<std::string> sceneEntries) {
    const auto index = static_cast<std::size_t>(levelIndex);
    // Both lists grow to the same size here, which keeps them parallel.
    if (index >= m_levels.size()) {
        m_levels.resize(index + 1);
        m_scenes.resize(index + 1);
    }
    m_levels[index].push_back(level);
    for (std::string& entry : sceneEntries) {
        m_scenes[index].push_back(std::move(entry));
    }
}

std::shared_ptr<engine::DataAsset> LevelDataPelta::GetLevelCustomDataAsset(int level) {
    engine::Log::Warning("LevelDataPelta: level " + std::to_string(level) +
                         " has no custom data: server levels do not provide it");
    return nullptr;
}
