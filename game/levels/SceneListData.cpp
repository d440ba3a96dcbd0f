/*
 * Turns a level number that may run past the end of a list into one of its entries, for both kinds
 * of list. Scene and client id lookups go through LoopedLevel and GetSceneData, so the wrap rule
 * sits in LoopedLevelIndex alone. An empty list shows up as -1, then null, then an empty value.
 */
#include "game/levels/SceneListData.h"

int LoopedLevelIndex(int levelIndex, int loopedLevelBuffer, int levelCount) {
    if (levelCount <= 0) {
        return -1;
    }
    // When the whole list repeats, the buffer becomes the count, which also keeps the modulo below
    // from dividing by zero.
    const int buffer =
        loopedLevelBuffer <= 0 || loopedLevelBuffer > levelCount ? levelCount : loopedLevelBuffer;
    // A negative index comes back unchanged, and GetSceneData turns it into null.
    if (levelIndex < levelCount) {
        return levelIndex;
    }
    // With 10 levels and a buffer of 3, index 10 gives entry 7, 12 gives 9 and 13 gives 7 again.
    return levelCount - buffer + (levelIndex - levelCount) % buffer;
}

engine::Error ServerLevelsNotImplemented() {
    return engine::Error{"server level records are not implemented by the local level lists"};
}

int SimpleSceneListData::LoopedLevel(int levelIndex, int loopedLevelBuffer) const {
    return LoopedLevelIndex(levelIndex, loopedLevelBuffer, GetLevelCount());
}

const SimpleSceneListData::SceneData* SimpleSceneListData::GetSceneData(
    int levelIndex, int loopedLevelBuffer) const {
    const int entry = LoopedLevel(levelIndex, loopedLevelBuffer);
    // The pointer leads into levels, so it holds only until that vector changes.
    return entry < 0 ? nullptr : &levels[static_cast<std::size_t>(entry)];
}

std::string SimpleSceneListData::GetScene(int levelIndex, int loopedLevelBuffer) const {
    const SceneData* data = GetSceneData(levelIndex, loopedLevelBuffer);
    return data ? data->scene.GetName() : std::string();
}

engine::Result<ServerLevelRecord> SimpleSceneListData::GetLevelData(int, int) const {
    return ServerLevelsNotImplemented();
}

int MultiSceneListData::LoopedLevel(int levelIndex, int loopedLevelbuffer) const {
    return LoopedLevelIndex(levelIndex, loopedLevelbuffer, GetLevelCount());
}

const MultiSceneListData::SceneData* MultiSceneListData::GetSceneData(int levelIndex,
                                                                      int loopedLevelbuffer) const {
    const int entry = LoopedLevel(levelIndex, loopedLevelbuffer);
    return entry < 0 ? nullptr : &levels[static_cast<std::size_t>(entry)];
}

std::vector<QvGameplay::SceneReference> MultiSceneListData::GetScenes(int levelIndex,
                                                                      int loopedLevelbuffer) const {
    const SceneData* data = GetSceneData(levelIndex, loopedLevelbuffer);
    return data ? data->scenes : std::vector<QvGameplay::SceneReference>();
}

std::string MultiSceneListData::GetClientId(int levelIndex, int loopedLevelBuffer) const {
    const SceneData* data = GetSceneData(levelIndex, loopedLevelBuffer);
    return data ? data->clientId : std::string();
}

engine::Result<ServerLevelRecord> MultiSceneListData::GetLevelData(int, int) const {
    return ServerLevelsNotImplemented();
}
