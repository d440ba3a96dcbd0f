#pragma once

#include "core/utils/BaseBehaviour.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "game/levels/ILevelData.h"
#include "game/levels/SceneListData.h"

// The level order from the game's own list assets: the simple list for LEVELS, the multi list
// for the other order types. A scene name that is empty is skipped. Main thread.
class LevelDataLocal : public QvCore::Utils::BaseBehaviour, public ILevelData {
    ENGINE_COMPONENT(LevelDataLocal, "LevelDataLocal")
public:
    LevelDataLocal() = default;
    // Copies the settings; the copy starts with no listeners.
    LevelDataLocal(const LevelDataLocal& other);

    std::vector<std::string> GetScenesInternal(int level, int stage) override;
    int LoopedLevelBuffer() override { return m_loopedLevelBuffer; }
    int GetLevelSizeInternal(int level) override;
    std::string GetUniqueIdInternal(int level, int stage) override;
    // Keeps the looped-level buffer within the list in use.
    void SetOrder(LevelOrderType order) override;
    // Fails for LEVELS and LEVELS_WITH_CHUNKS; no record for the other types.
    engine::Result<ServerLevelRecord> GetSeverLevelData(int level, int stage) override;
    int GetLevelCount() override;
    void ApplyDataFilter(FilterByClientId) override {}
    void ApplyStageFilter(FilterByClientId) override {}
    // Never raised by this source.
    Subscription SubscribeLevelsUpdated(BasicDelegate listener) override;
    void UnsubscribeLevelsUpdated(Subscription subscription) override;

    LevelOrderType GetOrder() const { return m_order; }
    // The lists, for sources made in code; the order type is set afterwards.
    void SetLists(engine::AssetRef<SimpleSceneListData> simpleList,
                  engine::AssetRef<MultiSceneListData> multiList, int loopedLevelBuffer) {
        m_simpleList = std::move(simpleList);
        m_multiList = std::move(multiList);
        m_loopedLevelBuffer = loopedLevelBuffer;
    }

    static void Reflect(engine::TypeBuilder<LevelDataLocal>& t) {
        t.Field("m_loopedLevelBuffer", &LevelDataLocal::m_loopedLevelBuffer)
            .Field("m_simpleList", &LevelDataLocal::m_simpleList)
            .Field("m_multiList", &LevelDataLocal::m_multiList)
            .Field("m_randomSeedFudge", &LevelDataLocal::m_randomSeedFudge);
    }

protected:
    std::shared_ptr<engine::DataAsset> GetLevelCustomDataAsset(int level) override;

private:
    bool UsesSimpleList() const { return m_order == LevelOrderType::LEVELS; }
    // Null when the list is unset or fails to load.
    const MultiSceneListData::SceneData* MultiEntry(int level) const;
    std::vector<std::string> ScenesOfStage(int level, int stage) const;
    std::vector<std::string> ScenesOfChunks(int level) const;

    QvCore::Events::Event<> m_levelsUpdatedEvent;
    int m_loopedLevelBuffer = 0;
    engine::AssetRef<SimpleSceneListData> m_simpleList;
    engine::AssetRef<MultiSceneListData> m_multiList;
    int m_randomSeedFudge = 0;
    LevelOrderType m_order = LevelOrderType::LEVELS;
};
