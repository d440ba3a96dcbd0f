/*
 * Checks how presses are turned into counts per grid cell and into the Base64 text of those
 * counts. Positions arrive in two ways: RecordMousePress takes y from the bottom of the screen,
 * UpdateCounter takes y from the top, and both end in the same byte grid. The later tests feed
 * real pointer events through the fixture to see when the recorder listens.
 */
#include "toolkit/input/TouchCounterRecorder.h"

#include <cstdint>
#include <limits>
#include <vector>

#include "InputTest.h"
#include "engine/codec/Base64.h"

namespace {

using QvGameplay::TouchCounterRecorder;

// The default 5 x 10 grid on the 1000 x 2000 screen.
class TouchCounterRecorderTest : public toolkit_test::InputTest {
protected:
    void SetUp() override {
        heatMap = engine::GameObject::Create("HeatMap")->AddComponent<TouchCounterRecorder>();
    }

    // Lists a cell's index once for each count it holds, in ascending order, so counts of {2, 0,
    // 1} give {0, 0, 2}.
    std::vector<int> CountedCells() const {
        std::vector<int> cells;
        for (std::size_t i = 0; i < heatMap->m_gridCounterData.size(); ++i) {
            for (int n = 0; n < heatMap->m_gridCounterData[i]; ++n) {
                cells.push_back(static_cast<int>(i));
            }
        }
        return cells;
    }

    TouchCounterRecorder* heatMap = nullptr;
};

TEST_F(TouchCounterRecorderTest, PressesCountInTheirCellWithRowZeroAtTheTop) {
    heatMap->StartHeatMap(false);
    ASSERT_EQ(heatMap->m_gridCounterData.size(), 50u);
    // Cells are 200 x 200 pixels and the index is row * 5 + column. This press is 1 pixel from the
    // top, so row 0, column 4, cell 4; the next is 1999 from the top, so row 9, column 0, cell 45.
    heatMap->RecordMousePress(999.0f, 1999.0f);
    heatMap->RecordMousePress(0.0f, 1.0f);
    heatMap->UpdateCounter(0.0f, 0.0f);  // y from the top
    heatMap->UpdateCounter(999.0f, 1999.0f);
    EXPECT_EQ(CountedCells(), (std::vector<int>{0, 4, 45, 49}));
    EXPECT_EQ(heatMap->m_base64, engine::Base64Encode(heatMap->m_gridCounterData));
}

TEST_F(TouchCounterRecorderTest, PositionsOutsideTheScreenCountNowhere) {
    heatMap->StartHeatMap(false);
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float huge = std::numeric_limits<float>::max();
    // Pixels with y from the bottom for presses, from the top for the host's reports.
    const float pressesOutside[][2] = {{-0.5f, 10.0f},   {1000.0f, 10.0f}, {10.0f, 0.0f},
                                       {10.0f, 2000.5f}, {nan, 10.0f},     {10.0f, nan},
                                       {huge, 10.0f},    {-huge, 10.0f},   {10.0f, -huge}};
    const float reportsOutside[][2] = {{-0.5f, 10.0f},   {1000.0f, 10.0f}, {10.0f, -0.5f},
                                       {10.0f, 2000.0f}, {nan, 10.0f},     {10.0f, nan},
                                       {huge, 10.0f},    {10.0f, huge},    {10.0f, -huge}};
    for (const auto& at : pressesOutside) {
        heatMap->RecordMousePress(at[0], at[1]);
    }
    for (const auto& at : reportsOutside) {
        heatMap->UpdateCounter(at[0], at[1]);
    }
    EXPECT_TRUE(CountedCells().empty());
}

TEST_F(TouchCounterRecorderTest, ACellCountWrapsAfter255) {
    heatMap->StartHeatMap(false);
    for (int i = 0; i < 257; ++i) {
        heatMap->RecordMousePress(10.0f, 10.0f);
    }
    // A cell is one byte, so 257 presses leave 257 - 256 = 1. The press lies 1990 from the top:
    // row 9, column 0.
    EXPECT_EQ(heatMap->m_gridCounterData[45], 1);
}

TEST_F(TouchCounterRecorderTest, WhileStartedEveryPointerPressCountsOutsideTheWebMode) {
    // This finger goes down before recording starts, so it is missing from the count below.
    Press(0, {100.0f, 1900.0f});
    heatMap->StartHeatMap(false);
    Release(0, {100.0f, 1900.0f});
    Press(0, {100.0f, 1900.0f});
    EXPECT_EQ(CountedCells(), std::vector<int>{0});
    EXPECT_EQ(heatMap->m_base64, engine::Base64Encode(heatMap->m_gridCounterData));
    Release(0, {100.0f, 1900.0f});

    heatMap->StartHeatMap(true);
    Press(0, {100.0f, 1900.0f});
    Release(0, {100.0f, 1900.0f});
    heatMap->StartHeatMap(false);
    heatMap->StopHeatMap();
    Press(0, {100.0f, 1900.0f});
    // The count from the first recording is gone as well, so starting again does not add to old
    // data.
    EXPECT_TRUE(CountedCells().empty());
}

TEST_F(TouchCounterRecorderTest, ResetEmptiesGridAndTextAndAnEditedSizeIsAtLeastOneByOne) {
    heatMap->StartHeatMap(false);
    heatMap->UpdateCounter(10.0f, 10.0f);
    heatMap->ResetHeatMap();
    EXPECT_TRUE(CountedCells().empty());
    EXPECT_EQ(heatMap->m_base64, "");
    // GetBase64 encodes the 50 zeroed cells even though the stored text was cleared.
    EXPECT_EQ(heatMap->GetBase64(), engine::Base64Encode(std::vector<std::uint8_t>(50, 0)));

    heatMap->SetRecordGridSize({0, -3});
    EXPECT_EQ(heatMap->m_recordGridSize, engine::Vector2Int(1, 1));
    // The new size takes effect without another StartHeatMap, and the whole screen is now cell 0.
    heatMap->RecordMousePress(999.0f, 1.0f);
    EXPECT_EQ(heatMap->m_gridCounterData, std::vector<std::uint8_t>{1});
}

}  // namespace
