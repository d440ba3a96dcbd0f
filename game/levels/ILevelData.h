#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "engine/codec/Result.h"
#include "engine/resource/DataAsset.h"
#include "game/levels/LevelOrderType.h"
#include "game/levels/SceneListData.h"

// Where the level order comes from: scenes per stage, stage and level counts, looping and each
// level's data asset. Levels and stages count from 0. Main thread.
class ILevelData {
public:
    using FilterByClientId = std::function<bool(const std::string& clientId)>;
    using BasicDelegate = std::function<void()>;
    using Subscription = QvCore::Events::Subscription;

    virtual ~ILevelData() = default;

    // The scene names the stage loads, in load order.
    virtual std::vector<std::string> GetScenesInternal(int level, int stage) = 0;
    virtual int LoopedLevelBuffer() = 0;
    // The level's stage count.
    virtual int GetLevelSizeInternal(int level) = 0;
    virtual std::string GetUniqueIdInternal(int level, int stage) = 0;
    virtual void SetOrder(LevelOrderType order) = 0;
    virtual engine::Result<ServerLevelRecord> GetSeverLevelData(int level, int stage) = 0;
    virtual int GetLevelCount() = 0;
    virtual void ApplyDataFilter(FilterByClientId filterFunc) = 0;
    virtual void ApplyStageFilter(FilterByClientId filterFunc) = 0;
    virtual Subscription SubscribeLevelsUpdated(BasicDelegate listener) = 0;
    virtual void UnsubscribeLevelsUpdated(Subscription subscription) = 0;

    // The level's data asset as a T; null when it has none or it is not a T.
    template <class T>
    std::shared_ptr<T> GetLevelCustomData(int level) {
        return std::dynamic_pointer_cast<T>(GetLevelCustomDataAsset(level));
    }

protected:
    virtual std::shared_ptr<engine::DataAsset> GetLevelCustomDataAsset(int level) = 0;
};
