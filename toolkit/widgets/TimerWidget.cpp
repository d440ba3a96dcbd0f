/*
 * Moves a timer up or down each frame, writes it to the display and runs timed actions as whole
 * seconds pass. Starting a timer sorts the actions for its direction, because only the front one
 * is ever examined. An action is removed when it runs, so restarting the timer does not bring it
 * back.
 */
#include "toolkit/widgets/TimerWidget.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>
#include <utility>

#include "engine/time/Time.h"

namespace QvGameplay {

void TimerWidget::TimeAction::Reflect(engine::TypeBuilder<TimeAction>& t) {
    t.Field("time", &TimeAction::time).Field("action", &TimeAction::action);
}

void TimerWidget::Reflect(engine::TypeBuilder<TimerWidget>& t) {
    t.Field("m_display", &TimerWidget::m_display)
        .Field("m_displayFormat", &TimerWidget::m_displayFormat)
        .Field("m_timeActions", &TimerWidget::m_timeActions)
        .Method("StartTimer", &TimerWidget::StartTimer)
        .Method("PauseTimer", &TimerWidget::PauseTimer)
        .Method("ResumeTimer", &TimerWidget::ResumeTimer)
        .Method("Reset", &TimerWidget::Reset)
        .Method("AddTime", &TimerWidget::AddTime);
}

std::string TimerWidget::FormatTime(float seconds, Format format) {
    const int whole = static_cast<int>(std::floor(seconds));
    switch (format) {
        case Format::MINUTES_SECONDS: {
            char text[32];
            // Two digits are a minimum: 6000 s gives "100:00".
            std::snprintf(text, sizeof text, "%02d:%02d",
                          static_cast<int>(std::floor(seconds / 60.0f)), whole % 60);
            return text;
        }
        case Format::SECONDS:
            return std::to_string(whole);
        case Format::SECONDS_PLUS_1:
            // Lets a count-down from 3 show "3" while 2.9 s remain, and "1" during its last
            // second.
            return std::to_string(whole + 1);
    }
    return std::to_string(whole);
}

void TimerWidget::StartTimer() {
    m_timer = 0.0f;
    m_running = true;
    m_countDown = false;
    SortActions();
}

void TimerWidget::StartCountDown(float seconds, std::function<void()> callback) {
    m_time = seconds;
    m_timer = seconds;
    m_running = true;
    m_countDown = true;
    m_countDownFinishedCallback = std::move(callback);
    SortActions();
}

void TimerWidget::Reset() {
    m_timer = m_countDown ? 0.0f : m_time;
}

void TimerWidget::SortActions() {
    // Stable, so actions with equal times run in their list order.
    std::stable_sort(m_timeActions.begin(), m_timeActions.end(),
                     [countDown = m_countDown](const TimeAction& a, const TimeAction& b) {
                         return countDown ? a.time > b.time : a.time < b.time;
                     });
}

void TimerWidget::Update() {
    if (!m_running) {
        return;
    }
    if (m_countDown) {
        m_timer -= engine::Time::DeltaTime();
        if (m_timer <= 0.0f) {
            // Clamped so that a last step to -0.01 is not floored to second -1. The timer is
            // already stopped when the callback runs; the display and a due action follow in the
            // same update.
            m_timer = 0.0f;
            m_running = false;
            if (m_countDownFinishedCallback) {
                m_countDownFinishedCallback();
            }
        }
    } else {
        m_timer += engine::Time::DeltaTime();
    }
    const int second = static_cast<int>(std::floor(m_timer));
    if (m_display) {
        m_display->SetText(FormatTime(m_timer, m_displayFormat));
    }
    if (!m_timeActions.empty() && second != m_lastSecond) {
        RunDueAction(second);
    }
    m_lastSecond = second;
}

void TimerWidget::RunDueAction(int second) {
    const int due = m_timeActions.front().time;
    // Counting down with 5 due, second 7 waits and second 5 runs. If a slow frame jumps from 6 to
    // 4, it still runs, at 4.
    if (m_countDown ? second > due : second < due) {
        return;
    }
    s_actionTime = second;
    // Taken out of the list before the call, because an action that starts a timer re-sorts
    // m_timeActions.
    const engine::UiEvent<> action = std::move(m_timeActions.front().action);
    m_timeActions.erase(m_timeActions.begin());
    action.Invoke();
}

}  // namespace QvGameplay
