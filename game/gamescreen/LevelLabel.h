#pragma once

#include <string>

// The level label of the pages: "Level " and the level's number (the progress record's level
// index + 1), through the localised text "GameScreen.Level" when localisation runs.
std::string LevelLabel(int levelIndex);

// The label of the progress record's current level.
std::string CurrentLevelLabel();
