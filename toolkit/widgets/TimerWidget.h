#pragma once

#include <array>
#include <functional>
#include <vector>

#include "engine/object/Behaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiEvent.h"

namespace QvGameplay {

// A count-up or count-down timer in game time with an optional display and timed actions, each
// run once when the whole second reaches its time: counting down, the largest time first (when
// the second is at or below it); counting up, the smallest first (at or above it). At most one
// action per new second.
class TimerWidget final : public engine::Behaviour {
    ENGINE_COMPONENT(TimerWidget, "QvGameplay.TimerWidget")
public:
    enum class Format { MINUTES_SECONDS = 0, SECONDS = 1, SECONDS_PLUS_1 = 2 };

    struct TimeAction {
        int time = 0;  // seconds
        engine::UiEvent<> action;

        static void Reflect(engine::TypeBuilder<TimeAction>& t);
    };

    static void Reflect(engine::TypeBuilder<TimerWidget>& t);

    // The second at which the last timed action ran.
    static int ActionTime() { return s_actionTime; }
    // "01:15" for 75.4 s; "75"; "76".
    static std::string FormatTime(float seconds, Format format);

    void SetDisplay(engine::Text* display) { m_display = display; }
    bool IsRunning() const { return m_running; }
    float GetTime() const { return m_timer; }
    void StartTimer();
    void ResumeTimer() { m_running = true; }
    void PauseTimer() { m_running = false; }
    // A count-down goes to 0 (it finishes at the next update), a count-up to the count-down start.
    void Reset();
    void StartCountDown(float seconds, std::function<void()> callback = {});
    void AddTime(float seconds) { m_timer += seconds; }

    engine::Ref<engine::Text> m_display;
    Format m_displayFormat = Format::MINUTES_SECONDS;
    std::vector<TimeAction> m_timeActions;

protected:
    void Update() override;

private:
    void SortActions();
    void RunDueAction(int second);

    static inline int s_actionTime = 0;

    float m_timer = 0.0f;
    bool m_running = false;
    bool m_countDown = false;
    float m_time = 0.0f;
    int m_lastSecond = -1;
    std::function<void()> m_countDownFinishedCallback;
};

constexpr auto ReflectEnum(TimerWidget::Format) {
    using Format = TimerWidget::Format;
    return std::array{engine::EnumName<Format>{"MINUTES_SECONDS", Format::MINUTES_SECONDS},
                      engine::EnumName<Format>{"SECONDS", Format::SECONDS},
                      engine::EnumName<Format>{"SECONDS_PLUS_1", Format::SECONDS_PLUS_1}};
}

}  // namespace QvGameplay
