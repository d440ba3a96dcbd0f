/*
 * Parses the level list straight from the resource folder to count its entries, and turns
 * zero-based test parameters into one-based names.
 */
#include "LevelList.h"

#include <fstream>
#include <sstream>

#include "engine/codec/JsonParse.h"
#include "engine/resource/Resources.h"

namespace e2e {

int LevelsOnTheList() {
    std::ifstream file(engine::LocateResourceRoot() / "Configs/Levels/LevelList.asset.json");
    std::stringstream text;
    text << file.rdbuf();
    const auto list = engine::ParseJson(text.str());
    // Text that does not parse or lacks "levels" counts as zero levels.
    if (!list || !list->contains("levels")) {
        return 0;
    }
    return static_cast<int>((*list)["levels"].size());
}

std::string LevelTestName(const ::testing::TestParamInfo<int>& info) {
    return "Level" + std::to_string(info.param + 1);
}

}  // namespace e2e
