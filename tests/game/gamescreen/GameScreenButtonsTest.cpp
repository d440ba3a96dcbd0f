/*
 * Checks ButtonsFor, which turns a level's state into the set of buttons to show, against a table
 * of states. In the table a container in hand brings undo, and a free hand brings the shop. Once
 * play has started, a free hand adds brush, with next while there is room and containers are left,
 * or done when the shelf is full or the containers are used up. A container that fits nowhere adds
 * done beside undo, but only after the start.
 */
#include "game/gamescreen/GameScreenButtons.h"

#include <string>

#include <gtest/gtest.h>

namespace {

struct ButtonCase {
    // Becomes the end of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    GameScreenState state;
    // A row may list four buttons and leave out the last, in which case `shop` keeps the struct's
    // default.
    GameScreenButtons shown;
};

class GameScreenButtonsTest : public testing::TestWithParam<ButtonCase> {};

TEST_P(GameScreenButtonsTest, ShowsTheButtonsOfTheLevelsState) {
    // The buttons are compared one by one with EXPECT, so a failing row names every wrong button
    // instead of stopping at the first. A button added to the struct needs its own line here, or
    // the table will not check it.
    const GameScreenButtons shown = ButtonsFor(GetParam().state);
    EXPECT_EQ(shown.undo, GetParam().shown.undo) << "undo";
    EXPECT_EQ(shown.brush, GetParam().shown.brush) << "brush";
    EXPECT_EQ(shown.done, GetParam().shown.done) << "done";
    EXPECT_EQ(shown.next, GetParam().shown.next) << "next";
    EXPECT_EQ(shown.shop, GetParam().shown.shop) << "shop";
}

// State: active, started, full, usedAll, activeFitsNowhere. Shown: undo, brush, done, next, shop.
INSTANTIATE_TEST_SUITE_P(States, GameScreenButtonsTest,
                         testing::Values(ButtonCase{"BeforePlayOnlyShop",
                                                    {false, false, false, false, false},
                                                    {false, false, false, false, true}},
                                         ButtonCase{"BeforePlayOnlyUndoWithAContainer",
                                                    {true, false, false, false, false},
                                                    {true, false, false, false}},
                                         ButtonCase{"BeforePlayAFullShelfOnlyShop",
                                                    {false, false, true, true, false},
                                                    {false, false, false, false, true}},
                                         ButtonCase{"ContainerInHandOnlyUndo",
                                                    {true, true, false, false, false},
                                                    {true, false, false, false}},
                                         ButtonCase{"ContainerInHandOnAFullShelfOnlyUndo",
                                                    {true, true, true, true, false},
                                                    {true, false, false, false}},
                                         ButtonCase{"RoomAndContainersLeftNextAndBrush",
                                                    {false, true, false, false, false},
                                                    {false, true, false, true, true}},
                                         ButtonCase{"FullShelfDoneAndBrush",
                                                    {false, true, true, false, false},
                                                    {false, true, true, false, true}},
                                         ButtonCase{"AllUsedDoneAndBrush",
                                                    {false, true, false, true, false},
                                                    {false, true, true, false, true}},
                                         ButtonCase{"UnplaceableContainerUndoAndDone",
                                                    {true, true, false, false, true},
                                                    {true, false, true, false}},
                                         ButtonCase{"UnplaceableBeforePlayOnlyUndo",
                                                    {true, false, false, false, true},
                                                    {true, false, false, false}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
