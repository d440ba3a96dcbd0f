#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "game/levels/GameRequests.h"
#include "game/levels/ILevelData.h"
#include "server/cache/CacheItem.h"

namespace QvServer::Server {
class ResponseObjectHandler;
}

// The level order from the game server: the levels request's level documents in the order of
// its level-order document, built into scene entries by the order type. Empty until the first
// answer; every answer (the cached one first, then the server's) rebuilds it, and a failed
// request keeps it. Scene names are used only when they are on the build list and free of path
// separators. A plain object; main thread.
class LevelDataPelta : public ILevelData {
public:
    static constexpr const char* END_STAGE_TAG = "end_stage";
    // A cached answer younger than this answers alone (ms).
    static constexpr int LEVELS_CACHE_TIMEOUT = 5000;

    // The looping buffer is the current remote gameplay settings' repeatLastXLevels (0 without
    // them).
    LevelDataPelta();
    ~LevelDataPelta() override = default;
    LevelDataPelta(const LevelDataPelta&) = delete;
    LevelDataPelta& operator=(const LevelDataPelta&) = delete;

    // ILevelData
    std::vector<std::string> GetScenesInternal(int level, int stage) override;
    int LoopedLevelBuffer() override { return m_loopedLevelBuffer; }
    int GetLevelSizeInternal(int level) override;
    std::string GetUniqueIdInternal(int level, int stage) override;
    // Stores the order type and requests the levels.
    void SetOrder(LevelOrderType order) override;
    // The looped level's record at that stage; null past its records.
    engine::Result<ServerLevelRecord> GetSeverLevelData(int level, int stage) override;
    engine::Result<ServerLevelRecord> GetServerMetadata(int level, int stage) {
        return GetSeverLevelData(level, stage);
    }
    int GetLevelCount() override { return static_cast<int>(m_scenes.size()); }
    void ApplyDataFilter(FilterByClientId filterFunc) override;
    void ApplyStageFilter(FilterByClientId filterFunc) override;
    Subscription SubscribeLevelsUpdated(BasicDelegate listener) override;
    void UnsubscribeLevelsUpdated(Subscription subscription) override;

    void GetLevels();
    void SetStartEndChunk(std::string startChunk, std::string endChunk);
    // Whether the record closes a level of chunks: its level type is "end_stage" in any case.
    static bool IsEndLevelStage(const GameRequests::Level& level);

    // The answer handler of the levels request (success and cache answers alike).
    void GetLevelsSuccessCallback(QvServer::Server::ResponseObjectHandler* objHandler);

    LevelOrderType GetOrder() const { return m_order; }
    // Per level, its scene entries.
    const std::vector<std::vector<std::string>>& GetSceneEntries() const { return m_scenes; }

protected:
    // Lets a derived source add cache criteria to the helper search.
    virtual void AddToSearch(std::vector<std::shared_ptr<QvServer::Server::CacheSearchCriteria>>&) {
    }
    // Used in place of the normal build when the order type is OVERRIDE.
    virtual void OverrideGetLevelsSuccess(const std::vector<ServerLevelRecord>&,
                                          QvServer::Server::ResponseObjectHandler*) {}
    std::shared_ptr<engine::DataAsset> GetLevelCustomDataAsset(int level) override;

private:
    void GetLevelsFailed();
    void GetLevelsSuccess(const std::vector<ServerLevelRecord>& levels);
    void AddLevelToSystem(int levelIndex, const ServerLevelRecord& level,
                          std::vector<std::string> sceneEntries);
    // The looped level's index; -1 without levels.
    int LevelAdjuster(int level) const;

    QvCore::Events::Event<> m_levelsUpdatedEvent;
    std::vector<std::vector<std::string>> m_scenes;
    std::string m_startChunk;
    std::string m_endChunk;
    int m_loopedLevelBuffer = 0;
    std::vector<std::vector<ServerLevelRecord>> m_levels;
    LevelOrderType m_order = LevelOrderType::LEVELS;
    // Answers reach this source only while it lives.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};
