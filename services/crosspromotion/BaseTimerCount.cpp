/*
 * Runs a count-down that ends by swapping its text for a button, and turns presses of that button
 * into close or skip events. Start finds the components on the authored objects, StartTimer arms
 * the clock, and Update moves it on each frame until it runs out. The two controllers add only a
 * click listener, which OnDestroy takes off again.
 */
#include "services/crosspromotion/BaseTimerCount.h"

#include <cmath>
#include <utility>

#include "engine/time/Time.h"
#include "services/crosspromotion/XPromoEvents.h"

namespace QvXPromo {

// Copies the authored fields only. The clock starts stopped and the listener id stays 0, so the
// copy never removes a listener that belongs to the original.
BaseTimerCount::BaseTimerCount(const BaseTimerCount& other)
    : engine::Behaviour(other),
      m_timerSprite(other.m_timerSprite),
      m_timerText(other.m_timerText),
      m_button(other.m_button),
      m_fullTime(other.m_fullTime) {}

void BaseTimerCount::StartTimer() {
    m_startTime = true;
    m_timeRemaining = m_fullTime;
}

std::string BaseTimerCount::FormatRemaining(float remaining) {
    // With 9.5 seconds left this gives 10.5 and shows "10"; with 75.2 left, 76.2 mod 60 is 16.2
    // and shows "16".
    const double withinMinute = std::fmod(static_cast<double>(remaining) + 1.0, 60.0);
    return std::to_string(static_cast<long long>(std::floor(withinMinute)));
}

void BaseTimerCount::Start() {
    if (m_timerText) {
        m_textComponent = m_timerText->GetComponent<engine::Text>();
    }
    if (m_timerSprite) {
        m_imageComponent = m_timerSprite->GetComponent<engine::Image>();
    }
    if (m_button) {
        m_buttonComponent = m_button->GetComponent<engine::Button>();
    }
}

void BaseTimerCount::Update() {
    if (!m_startTime) {
        return;
    }
    if (m_timeRemaining > 0.0f) {
        // This step may pass below zero: 0.01 left less a 0.016 frame gives -0.006, shown as "0".
        // The finish below then waits for the next Update.
        m_timeRemaining -= engine::Time::UnscaledDeltaTime();
        if (m_textComponent) {
            m_textComponent->SetText(FormatRemaining(m_timeRemaining));
        }
        if (m_imageComponent && m_fullTime > 0.0f) {
            m_imageComponent->SetFillAmount(m_timeRemaining / m_fullTime);
        }
        return;
    }
    m_timeRemaining = 0.0f;
    m_startTime = false;
    if (m_timerText) {
        m_timerText->SetActive(false);
    }
    if (m_button) {
        m_button->SetActive(true);
    }
}

void BaseTimerCount::OnDestroy() {
    // An id of 0 means no listener was added. The listener captures this, so it must not outlive
    // the component.
    if (m_buttonComponent && m_clickListener != 0) {
        m_buttonComponent->OnClick().RemoveListener(m_clickListener);
    }
}

void BaseTimerCount::ListenToButton(std::function<void()> onClick) {
    if (m_buttonComponent) {
        m_clickListener = m_buttonComponent->OnClick().AddListener(std::move(onClick));
    }
}

void CloseCounterController::OnClickExit() {
    XPromoDisplayDriverEvents::SendExitButtonPressedEvent();
}

void CloseCounterController::Start() {
    // The base must run first, because it finds the button component; without that ListenToButton
    // does nothing and presses are lost.
    BaseTimerCount::Start();
    ListenToButton([this] { OnClickExit(); });
}

void SkipCounterController::OnClickExit() {
    XPromoDisplayDriverEvents::SendSkipButtonPressedEvent();
}

void SkipCounterController::Start() {
    BaseTimerCount::Start();
    ListenToButton([this] { OnClickExit(); });
}

}  // namespace QvXPromo
