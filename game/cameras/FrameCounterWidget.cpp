/*
 * Keeps the rates of recent frames, newest first, and writes their mean to the label on each frame
 * of non-zero length.
 */
#include "game/cameras/FrameCounterWidget.h"

#include <cmath>
#include <numeric>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"

std::string FrameCounterWidget::FormatHashPattern(double value) {
    // Rounding to whole hundredths first lets a carry reach the integer part: 59.996 becomes 6000
    // and reads "60". Likewise 7.05 becomes 705 and reads "7.05".
    const long long hundredths = std::llround(std::fabs(value) * 100.0);
    const long long whole = hundredths / 100;
    const long long fraction = hundredths % 100;
    // A value such as -0.004 rounds to zero hundredths and so gets no minus sign.
    std::string text = (value < 0.0 && hundredths != 0) ? "-" : "";
    if (whole != 0) {
        text += std::to_string(whole);
    }
    if (fraction != 0) {
        text += '.';
        text += static_cast<char>('0' + fraction / 10);
        if (fraction % 10 != 0) {
            text += static_cast<char>('0' + fraction % 10);
        }
    }
    return text;
}

void FrameCounterWidget::Awake() {
    m_text = GetComponent<engine::Text>();
}

void FrameCounterWidget::Update() {
    const double frame = engine::Time::UnscaledDeltaTime();
    if (frame <= 0.0) {
        return;
    }
    m_fps.push_front(1.0 / frame);
    if (m_fps.size() > MAX_VALUES) {
        m_fps.pop_back();
    }
    // This is the mean of the per-frame rates: frames of 0.01 s and 0.03 s give about 66.67.
    const double average =
        std::accumulate(m_fps.begin(), m_fps.end(), 0.0) / static_cast<double>(m_fps.size());
    if (m_text) {
        m_text->SetText("FPS: " + FormatHashPattern(average));
    }
}
