/*
 * Animates the experience bar from the static events of ExperienceManager. A level-up only sets a
 * flag; the XP event that follows it calls SetValue, which sets a new target and restarts
 * Transition. That routine walks m_followValue, the value drawn, toward m_value, the target, and
 * handles the flag once they meet. Awake subscribes and then draws the current state without
 * animation.
 */
#include "metagame/progression/ExperienceWidget.h"

#include <algorithm>

#include "engine/math/Scalar.h"
#include "engine/routine/Waits.h"
#include "metagame/progression/ExperienceManager.h"

namespace QvGameplay {

ExperienceWidget::ExperienceWidget(const ExperienceWidget& other)
    : BaseBehaviour(other),
      m_levelText(other.m_levelText),
      m_nextLevelText(other.m_nextLevelText),
      m_progressImage(other.m_progressImage),
      m_prefix(other.m_prefix),
      m_suffix(other.m_suffix),
      m_valueInterpSpeed(other.m_valueInterpSpeed),
      m_valueDelay(other.m_valueDelay),
      m_stepValue(other.m_stepValue),
      m_resetOnLevelUp(other.m_resetOnLevelUp) {}

void ExperienceWidget::Reflect(engine::TypeBuilder<ExperienceWidget>& t) {
    t.Field("m_levelText", &ExperienceWidget::m_levelText)
        .Field("m_nextLevelText", &ExperienceWidget::m_nextLevelText)
        .Field("m_progressImage", &ExperienceWidget::m_progressImage)
        .Field("m_prefix", &ExperienceWidget::m_prefix)
        .Field("m_suffix", &ExperienceWidget::m_suffix)
        .Field("m_valueInterpSpeed", &ExperienceWidget::m_valueInterpSpeed)
        .Field("m_valueDelay", &ExperienceWidget::m_valueDelay)
        .Field("m_stepValue", &ExperienceWidget::m_stepValue)
        .Field("m_resetOnLevelUp", &ExperienceWidget::m_resetOnLevelUp);
}

void ExperienceWidget::Awake() {
    m_xpChanged = ExperienceManager::XPChanged().Subscribe(
        [this](float normalizedValue) { SetValue(normalizedValue, true); });
    m_levelUp = ExperienceManager::LevelUp().Subscribe([this](int) { m_leveledUp = true; });
    Initialise();
}

void ExperienceWidget::OnDestroy() {
    // The events are static and outlive the widget, and their handlers hold this, so they must be
    // removed here.
    ExperienceManager::XPChanged().Unsubscribe(m_xpChanged);
    ExperienceManager::LevelUp().Unsubscribe(m_levelUp);
    BaseBehaviour::OnDestroy();
}

void ExperienceWidget::WriteLevelTexts() {
    const int level = ExperienceManager::Instance()->Level();
    auto write = [this](const engine::Ref<engine::Text>& text, int shownLevel) {
        if (engine::Text* target = text.Get()) {
            target->SetText(m_prefix + " " + std::to_string(shownLevel) + " " + m_suffix);
        }
    };
    // Levels count from 0 inside and from 1 on screen: level 0 shows 1 and 2.
    write(m_levelText, level + 1);
    write(m_nextLevelText, level + 2);
}

void ExperienceWidget::Initialise() {
    WriteLevelTexts();
    SetValue(ExperienceManager::Instance()->CurrentXPNormalized(), false);
}

void ExperienceWidget::SetValue(float newValue, bool animate) {
    if (!animate) {
        m_followValue = newValue;
    } else if (!engine::Approximately(newValue, m_value)) {
        // A new target cuts the running animation short: when 0.9 arrives on the way from 0.4 to
        // 0.6, the bar jumps to 0.6 and goes on from there.
        m_followValue = m_value;
    }
    m_value = newValue;
    WriteFill();
    // Two transitions at once would both step m_followValue.
    StopAllRoutines();
    StartRoutine(Transition());
}

void ExperienceWidget::WriteFill() {
    if (engine::Image* image = m_progressImage.Get()) {
        image->SetFillAmount(m_followValue);
    }
}

engine::Routine ExperienceWidget::Transition() {
    const int speed = std::max(m_valueInterpSpeed, 1);
    for (;;) {
        if (engine::Approximately(m_followValue, m_value)) {
            m_followValue = m_value;
            if (m_leveledUp) {
                m_leveledUp = false;
                if (m_resetOnLevelUp) {
                    WriteLevelTexts();
                    // The target was the full bar sent for the level-up; the progress within the
                    // new level replaces it without animation.
                    m_value = ExperienceManager::Instance()->CurrentXPNormalized();
                    m_followValue = m_value;
                }
            }
            m_progressAnimationEnded.Raise();
            WriteFill();
            co_await engine::WaitForSeconds(m_valueDelay);
            co_return;
        }
        const float difference = m_value - m_followValue;
        // A falling target gives a negative difference and lands here too, so the bar only
        // animates upward.
        if (difference < m_stepValue) {
            m_followValue = m_value;
        } else {
            // With speed 4 and step 0.02, going from 0.2 to 0.6 moves by 0.1, then by 0.075; the
            // minimum step keeps the approach from slowing without end.
            m_followValue += std::max(difference / static_cast<float>(speed), m_stepValue);
        }
        WriteFill();
        co_await engine::WaitForSeconds(m_valueDelay);
    }
}

}  // namespace QvGameplay
