/*
 * Builds the level text for the pages, turning an index counted from zero into a number counted
 * from one.
 */
#include "game/gamescreen/LevelLabel.h"

#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"

namespace {

constexpr const char* kGameScreenLevelKey = "GameScreen.Level";

}  // namespace

std::string LevelLabel(int levelIndex) {
    // Index 0 gives "1", so the unlocalised label reads "Level 1".
    const std::string number = std::to_string(levelIndex + 1);
    if (!QvCore::Umbrella::Localisation().IsRegistered()) {
        return "Level " + number;
    }
    return Vorlane::GetLocalisedText(kGameScreenLevelKey, {number});
}

std::string CurrentLevelLabel() {
    return LevelLabel(QvCore::Umbrella::GameCore().ProgressManager().GetCurrentLevel());
}
