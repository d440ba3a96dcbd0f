#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/codec/Result.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/resource/DataAsset.h"
#include "toolkit/utils/SceneReference.h"

namespace GameRequests {
class Level;
}

// A server level record; the local lists have none.
using ServerLevelRecord = std::shared_ptr<GameRequests::Level>;

// The entry that level `levelIndex` (from 0) plays out of `levelCount` entries: past the last
// entry play cycles through the last `loopedLevelBuffer` entries (all of them when it is 0 or
// less, or more than the count). -1 when there are no entries.
int LoopedLevelIndex(int levelIndex, int loopedLevelBuffer, int levelCount);

// The error the local lists answer for server level records.
engine::Error ServerLevelsNotImplemented();

// A level entry's data asset read as T: null when it is none or not a T.
template <class T>
std::shared_ptr<T> CustomDataAs(const engine::AssetRef<engine::DataAsset>& customData) {
    return std::dynamic_pointer_cast<T>(customData.Lock());
}

// The level list of the one-scene-per-level order: each level plays the start scene, its own
// scene and the final scene.
class SimpleSceneListData : public engine::DataAsset {
    ENGINE_DATA_ASSET(SimpleSceneListData, "SimpleSceneListData")
public:
    struct SceneData {
        QvGameplay::SceneReference scene;
        engine::AssetRef<engine::DataAsset> m_customData;

        template <class T>
        std::shared_ptr<T> GetCustomData() const {
            return CustomDataAs<T>(m_customData);
        }
        static void Reflect(engine::TypeBuilder<SceneData>& t) {
            t.Field("scene", &SceneData::scene).Field("m_customData", &SceneData::m_customData);
        }
    };

    QvGameplay::SceneReference startScene;
    QvGameplay::SceneReference finalScene;
    std::vector<SceneData> levels;

    int LoopedLevel(int levelIndex, int loopedLevelBuffer) const;
    // Null when the list is empty.
    const SceneData* GetSceneData(int levelIndex, int loopedLevelBuffer) const;
    // The looped level's scene name; empty when the list is empty.
    std::string GetScene(int levelIndex, int loopedLevelBuffer) const;
    int GetLevelCount() const { return static_cast<int>(levels.size()); }
    engine::Result<ServerLevelRecord> GetLevelData(int level, int loopedLevelBuffer) const;

    static void Reflect(engine::TypeBuilder<SimpleSceneListData>& t) {
        t.Field("startScene", &SimpleSceneListData::startScene)
            .Field("finalScene", &SimpleSceneListData::finalScene)
            .Field("levels", &SimpleSceneListData::levels);
    }
};

// Difficulty names and per-level stage difficulties, kept for authoring.
class StageDifficultyData : public engine::DataAsset {
    ENGINE_DATA_ASSET(StageDifficultyData, "StageDifficultyData")
public:
    struct LevelDifficulty {
        std::vector<int> difficulties;
        static void Reflect(engine::TypeBuilder<LevelDifficulty>& t) {
            t.Field("difficulties", &LevelDifficulty::difficulties);
        }
    };

    std::vector<std::string> difficultyList{"Easy", "Easy medium", "Medium", "Medium Hard", "Hard"};
    std::vector<LevelDifficulty> levels;

    static void Reflect(engine::TypeBuilder<StageDifficultyData>& t) {
        t.Field("difficultyList", &StageDifficultyData::difficultyList)
            .Field("levels", &StageDifficultyData::levels);
    }
};

// The level list of the orders with stages or chunks: each level lists several scenes.
class MultiSceneListData : public engine::DataAsset {
    ENGINE_DATA_ASSET(MultiSceneListData, "MultiSceneListData")
public:
    struct SceneData {
        std::string clientId;
        std::vector<QvGameplay::SceneReference> scenes;
        engine::AssetRef<engine::DataAsset> m_customData;

        template <class T>
        std::shared_ptr<T> GetCustomData() const {
            return CustomDataAs<T>(m_customData);
        }
        static void Reflect(engine::TypeBuilder<SceneData>& t) {
            t.Field("clientId", &SceneData::clientId)
                .Field("scenes", &SceneData::scenes)
                .Field("m_customData", &SceneData::m_customData);
        }
    };

    bool isDifficultyScaleData = false;
    engine::AssetRef<StageDifficultyData> stageDifficultyData;
    QvGameplay::SceneReference startScene;
    QvGameplay::SceneReference inbetweenScene;
    QvGameplay::SceneReference finalScene;
    std::vector<SceneData> levels;

    int LoopedLevel(int levelIndex, int loopedLevelbuffer) const;
    // Null when the list is empty.
    const SceneData* GetSceneData(int levelIndex, int loopedLevelbuffer) const;
    // The looped level's scenes; empty when the list is empty.
    std::vector<QvGameplay::SceneReference> GetScenes(int levelIndex, int loopedLevelbuffer) const;
    // The looped entry's client id.
    std::string GetClientId(int levelIndex, int loopedLevelBuffer) const;
    int GetLevelCount() const { return static_cast<int>(levels.size()); }
    engine::Result<ServerLevelRecord> GetLevelData(int level, int loopedLevelBuffer) const;

    static void Reflect(engine::TypeBuilder<MultiSceneListData>& t) {
        t.Field("isDifficultyScaleData", &MultiSceneListData::isDifficultyScaleData)
            .Field("stageDifficultyData", &MultiSceneListData::stageDifficultyData)
            .Field("startScene", &MultiSceneListData::startScene)
            .Field("inbetweenScene", &MultiSceneListData::inbetweenScene)
            .Field("finalScene", &MultiSceneListData::finalScene)
            .Field("levels", &MultiSceneListData::levels);
    }
};
