#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay {

// A heat map of touches: the screen split into a grid (columns x rows, row 0 at the top), one
// byte per cell counting presses (wrapping after 255), row-major, and the grid as Base64 text.
// While started, and not in the web mode, every press of the pointer counts; in the web mode a
// host page reports touches through UpdateCounter. Positions outside the screen count nowhere.
// Main thread.
class TouchCounterRecorder final : public engine::Behaviour {
    ENGINE_COMPONENT(TouchCounterRecorder, "QvGameplay.TouchCounterRecorder")
public:
    TouchCounterRecorder() = default;
    TouchCounterRecorder(const TouchCounterRecorder&) = default;

    // A new zeroed grid, started, in the given mode.
    void StartHeatMap(bool isHTML);
    // A new zeroed grid, started, the text emptied.
    void ResetHeatMap();
    void StopHeatMap() { m_startedHeatMap = false; }
    // Pixels, y from the bottom.
    void RecordMousePress(float x, float y);
    // Pixels, y from the top; then the text is brought up to date.
    void UpdateCounter(float x, float y);
    // The grid's text, brought up to date.
    std::string GetBase64();
    // A changed grid size: each side at least 1, and a new zeroed grid.
    void SetRecordGridSize(engine::Vector2Int size);

    static void Reflect(engine::TypeBuilder<TouchCounterRecorder>& t) {
        t.Field("m_recordGridSize", &TouchCounterRecorder::m_recordGridSize)
            .Field("m_enableDebug", &TouchCounterRecorder::m_enableDebug)
            .Field("m_cellColor", &TouchCounterRecorder::m_cellColor)
            .Field("m_fontSizeFactor", &TouchCounterRecorder::m_fontSizeFactor);
    }

    engine::Vector2Int m_recordGridSize{5, 10};  // columns, rows
    bool m_enableDebug = true;
    engine::Color m_cellColor = engine::Color::White;
    float m_fontSizeFactor = 0.5f;
    std::string m_base64;
    std::vector<std::uint8_t> m_gridCounterData;
    bool m_startedHeatMap = false;
    bool m_isHTML = false;

protected:
    void Update() override;

private:
    void NewGrid();
    // Counts the cell at a fractional column and row; ignored outside the grid.
    void Count(float column, float row);
};

}  // namespace QvGameplay
