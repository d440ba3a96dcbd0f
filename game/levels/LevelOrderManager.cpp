/*
 * Forwards each query to one level source: the plain source if one is set, otherwise the component
 * taken in Init. A source receives the order type when it is taken, and without one the answers
 * are empty or 0.
 */
#include "game/levels/LevelOrderManager.h"

#include "engine/log/Log.h"
#include "game/levels/LevelDataLocal.h"

// Uses the level as given, without looping, so a repeated level still has a key of its own.
std::string LevelOrderManager::GetSenarioKey(int level, int stage) {
    return "l" + std::to_string(level) + "s" + std::to_string(stage);
}

void LevelOrderManager::Init() {
    LevelDataLocal* local = GetComponent<LevelDataLocal>();
    if (!local) {
        engine::Log::Warning("LevelOrderManager: no LevelDataLocal on '" +
                             GetGameObject()->GetName() + "'; the level order is empty");
        return;
    }
    // A plain source that is already set goes on answering; this one is used when that is null.
    m_levelData = local;
    local->SetOrder(m_order);
}

void LevelOrderManager::SetLevelSource(std::shared_ptr<ILevelData> source) {
    m_plainSource = std::move(source);
    // Source() is read after the change, so a null argument hands the order type to the component
    // again. For LevelDataPelta, SetOrder also starts a request.
    if (ILevelData* current = Source()) {
        current->SetOrder(m_order);
    }
}

std::vector<std::string> LevelOrderManager::GetScenes(int level, int stage) {
    return Source() ? Source()->GetScenesInternal(level, stage) : std::vector<std::string>();
}

int LevelOrderManager::GetStageCount(int level) {
    return Source() ? Source()->GetLevelSizeInternal(level) : 0;
}

std::string LevelOrderManager::GetUniqueId(int level, int stage) {
    return Source() ? Source()->GetUniqueIdInternal(level, stage) : std::string();
}

engine::Result<ServerLevelRecord> LevelOrderManager::GetServerLevelData(int level, int stage) {
    return Source() ? Source()->GetSeverLevelData(level, stage)
                    : engine::Result<ServerLevelRecord>(ServerLevelRecord());
}

int LevelOrderManager::GetlevelCount() {
    return Source() ? Source()->GetLevelCount() : 0;
}

int LevelOrderManager::LoopedLevelBuffer() {
    return Source() ? Source()->LoopedLevelBuffer() : 0;
}

// A null record is a success and still takes a place, so index i is level i. An error discards the
// records gathered so far.
engine::Result<std::vector<ServerLevelRecord>> LevelOrderManager::GetAllLevels() {
    std::vector<ServerLevelRecord> records;
    const int count = GetlevelCount();
    for (int level = 0; level < count; ++level) {
        engine::Result<ServerLevelRecord> record = GetServerLevelData(level, 0);
        if (!record) {
            return engine::Error{record.ErrorText()};
        }
        records.push_back(std::move(record.Value()));
    }
    return records;
}

void LevelOrderManager::SetLevelDataFilter(FilterByClientId filterFunc) {
    m_levelDataFilter = std::move(filterFunc);
    if (Source()) {
        Source()->ApplyDataFilter(m_levelDataFilter);
    }
}

// LevelDataPelta removes the refused stages from its lists at once; LevelDataLocal ignores
// filters.
void LevelOrderManager::SetStageDataFilter(FilterByClientId filterFunc) {
    m_stageDataFilter = std::move(filterFunc);
    if (Source()) {
        Source()->ApplyStageFilter(m_stageDataFilter);
    }
}
