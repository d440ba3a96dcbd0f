#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/utils/MonoSingleton.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/levels/ILevelData.h"
#include "game/levels/LevelOrderType.h"

// The level order: which scenes a stage loads, how many stages a level has and which data asset
// describes it, answered by the level source on its own object (LevelDataLocal) or by a plain
// source handed to it (SetLevelSource). Without a source every answer is empty. Main thread.
class LevelOrderManager : public QvCore::Utils::MonoSingleton<LevelOrderManager> {
    ENGINE_COMPONENT(LevelOrderManager, "LevelOrderManager")
public:
    using OrderType = LevelOrderType;
    using FilterByClientId = ILevelData::FilterByClientId;

    LevelOrderManager() = default;

    // "l{level}s{stage}".
    static std::string GetSenarioKey(int level, int stage);

    std::vector<std::string> GetScenes(int level, int stage);
    int GetStageCount(int level);
    std::string GetUniqueId(int level, int stage);
    engine::Result<ServerLevelRecord> GetServerLevelData(int level, int stage);
    int GetlevelCount();
    int LoopedLevelBuffer();
    // The first stage's record of every level; the first failure ends it.
    engine::Result<std::vector<ServerLevelRecord>> GetAllLevels();
    void SetLevelDataFilter(FilterByClientId filterFunc);
    void SetStageDataFilter(FilterByClientId filterFunc);

    // The level's data asset as a T; null without a source, data or a T.
    template <class T>
    std::shared_ptr<T> GetLevelCustomData(int level) {
        ILevelData* source = Source();
        return source ? source->template GetLevelCustomData<T>(level) : nullptr;
    }

    // Answers from `source` from now on (null: back to the source on its own object), giving it
    // the order type.
    void SetLevelSource(std::shared_ptr<ILevelData> source);

    OrderType Order() const { return m_order; }
    void SetOrder(OrderType order) { m_order = order; }

    static void Reflect(engine::TypeBuilder<LevelOrderManager>& t) {
        t.Field("m_order", &LevelOrderManager::m_order);
    }

protected:
    // Takes the level source on its own object and gives it the order type.
    void Init() override;

private:
    ILevelData* Source() const { return m_plainSource ? m_plainSource.get() : m_levelData.Get(); }

    OrderType m_order = OrderType::LEVELS;
    engine::Ref<ILevelData> m_levelData;
    std::shared_ptr<ILevelData> m_plainSource;
    FilterByClientId m_levelDataFilter;
    FilterByClientId m_stageDataFilter;
};
