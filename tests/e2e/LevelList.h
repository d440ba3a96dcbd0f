#pragma once

#include <string>

#include <gtest/gtest.h>

namespace e2e {

// The number of levels on the level list, read from its file, so that tests can be made for every
// authored level before any engine exists.
int LevelsOnTheList();

// "Level1" for the level of index 0.
std::string LevelTestName(const ::testing::TestParamInfo<int>& info);

}  // namespace e2e
