#pragma once

#include <deque>
#include <string>

#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Text.h"

// Shows "FPS: " and the average frame rate of the last 30 frames on the text label beside it,
// measured in real time; frames of zero length are skipped. Main thread.
class FrameCounterWidget : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(FrameCounterWidget, "FrameCounterWidget")
public:
    static constexpr std::size_t MAX_VALUES = 30;

    FrameCounterWidget() = default;
    // A copy finds its own label and starts with no values.
    FrameCounterWidget(const FrameCounterWidget& other) : BaseBehaviour(other) {}

    // The value as the pattern "#.##" writes it: at most two decimals, no trailing zeros and no
    // leading zero ("0.5" reads ".5", 0 reads "").
    static std::string FormatHashPattern(double value);

protected:
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::Text> m_text;
    std::deque<double> m_fps;
};
