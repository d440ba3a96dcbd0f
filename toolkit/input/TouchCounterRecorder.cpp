/*
 * Turns pointer positions into counts in a flat byte grid. Presses arrive through Update or from a
 * caller of UpdateCounter; both paths scale pixels to a column and row and hand them to Count,
 * which does the bounds check and the increment. The Base64 text is a snapshot, encoded again
 * after a count on these two paths but not by RecordMousePress alone.
 */
#include "toolkit/input/TouchCounterRecorder.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "engine/codec/Base64.h"
#include "engine/input/Input.h"

namespace QvGameplay {

namespace {

float Columns(engine::Vector2Int size) {
    return static_cast<float>(size.x);
}
float Rows(engine::Vector2Int size) {
    return static_cast<float>(size.y);
}
float ScreenWidth() {
    return static_cast<float>(engine::Screen::Width());
}
float ScreenHeight() {
    return static_cast<float>(engine::Screen::Height());
}

}  // namespace

void TouchCounterRecorder::StartHeatMap(bool isHTML) {
    m_isHTML = isHTML;
    NewGrid();
    m_startedHeatMap = true;
}

void TouchCounterRecorder::ResetHeatMap() {
    NewGrid();
    m_startedHeatMap = true;
    m_base64.clear();
}

void TouchCounterRecorder::RecordMousePress(float x, float y) {
    const float column = std::floor(Columns(m_recordGridSize) / ScreenWidth() * x);
    // The flip puts row 0 at the top: with 10 rows and a height of 1000, y = 950 gives 50 * 10 /
    // 1000 = 0.5, so row 0.
    const float row = std::floor((ScreenHeight() - y) * Rows(m_recordGridSize) / ScreenHeight());
    Count(column, row);
}

void TouchCounterRecorder::UpdateCounter(float x, float y) {
    const float column = std::floor(Columns(m_recordGridSize) / ScreenWidth() * x);
    const float row = std::floor(Rows(m_recordGridSize) / ScreenHeight() * y);
    Count(column, row);
    GetBase64();
}

std::string TouchCounterRecorder::GetBase64() {
    m_base64 = engine::Base64Encode(m_gridCounterData);
    return m_base64;
}

void TouchCounterRecorder::SetRecordGridSize(engine::Vector2Int size) {
    m_recordGridSize = size;
    NewGrid();
}

void TouchCounterRecorder::Update() {
    if (m_startedHeatMap && !m_isHTML && engine::Input::GetMouseButtonDown(0)) {
        const engine::Vector3 pointer = engine::Input::MousePosition();
        RecordMousePress(pointer.x, pointer.y);
        GetBase64();
    }
}

void TouchCounterRecorder::NewGrid() {
    // Both sides are raised to 1 before the casts below, as a negative side would become a huge
    // size_t.
    m_recordGridSize = {std::max(m_recordGridSize.x, 1), std::max(m_recordGridSize.y, 1)};
    m_gridCounterData.assign(
        static_cast<std::size_t>(m_recordGridSize.x) * static_cast<std::size_t>(m_recordGridSize.y),
        0);
}

void TouchCounterRecorder::Count(float column, float row) {
    // Checked as floats first: NaN and values beyond int fail here.
    const bool inside = column >= 0.0f && column < Columns(m_recordGridSize) && row >= 0.0f &&
                        row < Rows(m_recordGridSize);
    if (!inside) {
        return;
    }
    // In the default grid of 5 columns, column 3 of row 2 is cell 2 * 5 + 3 = 13.
    const std::size_t cell =
        static_cast<std::size_t>(row) * static_cast<std::size_t>(m_recordGridSize.x) +
        static_cast<std::size_t>(column);
    // The vector stays empty until NewGrid first runs, although the size already has values.
    if (cell < m_gridCounterData.size()) {
        ++m_gridCounterData[cell];
    }
}

}  // namespace QvGameplay
