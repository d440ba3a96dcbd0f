/*
 * Gives the play tests their view of the running game: what it lacks before a level can be played,
 * the progress level, the bank balance and a value already committed to disk. The first three ask
 * the live singletons, so they need a booted game, while StoredBucketValue opens a preferences
 * store of its own over a data folder. MissingForPlay gathers the gaps and Describe turns them
 * into one failure message.
 */
#include "PlaySupport.h"

#include <memory>

#include "core/facade/Umbrella.h"
#include "core/savedata/BucketBase.h"
#include "engine/object/GameObject.h"
#include "engine/resource/Resources.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferencesStore.h"
#include "game/flow/GameManager.h"
#include "game/manager/ContainerManager.h"
#include "metagame/bank/BaseBank.h"

namespace e2e {
namespace {

bool TemplateLoads(const char* path) {
    return static_cast<bool>(engine::Resources::TryLoad<engine::GameObject>(path));
}

}  // namespace

std::vector<std::string> MissingForPlay() {
    std::vector<std::string> missing;
    if (!GameManager::Exist()) {
        missing.push_back("the main scene has no GameManager (the game flow)");
    }
    if (!ContainerManager::Exist()) {
        missing.push_back("the main scene has no ContainerManager");
    }
    for (const char* path :
         {"Prefabs/Screens/PouringScreen", "Prefabs/Screens/LevelCompleteScreen"}) {
        if (!TemplateLoads(path)) {
            missing.push_back(std::string("the template ") + path);
        }
    }
    return missing;
}

std::string Describe(const std::vector<std::string>& missing) {
    std::string text = "not playable; missing:";
    for (const std::string& piece : missing) {
        text += "\n  - " + piece;
    }
    return text;
}

int CurrentLevel() {
    return QvCore::Umbrella::GameCore().ProgressManager().GetCurrentLevel();
}

std::optional<std::int64_t> Coins() {
    const QvGameplay::BaseBank* bank = QvGameplay::BaseBank::Instance();
    if (!bank) {
        return std::nullopt;
    }
    return bank->Money();
}

std::optional<std::string> StoredBucketValue(const std::filesystem::path& dataFolder,
                                             const std::string& bucketKey,
                                             const std::string& keyPrefix) {
    engine::Paths::SetDataFolder(dataFolder / "data");
    engine::PreferencesStore store;
    const std::string record = store.GetString(bucketKey);
    // The data folder is static state of Paths, so the override is undone right after the read,
    // ahead of both early returns below.
    engine::Paths::Reset();
    auto values = QvCore::SaveData::BucketBase::ReadRecord(record);
    if (!values) {
        return std::nullopt;
    }
    for (const auto& [key, value] : *values) {
        // Searching backwards from position 0 can only match at the start, which makes this a
        // prefix test: "coins" matches "coins_v2" but not "my_coins".
        if (key.rfind(keyPrefix, 0) == 0) {
            // dump() would put quotes around a string, so strings are taken out as plain
            // characters.
            return value.is_string() ? value.get<std::string>() : value.dump();
        }
    }
    return std::nullopt;
}

}  // namespace e2e
