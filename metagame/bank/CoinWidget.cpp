/*
 * Keeps a label's number trailing a balance: m_value is the target and m_followValue the number
 * shown. A money event moves the target, and the Tally routine, started on each enable, closes the
 * gap in steps and then stops the sound. Awake has to find the Text first, because Show does
 * nothing without it.
 */
#include "metagame/bank/CoinWidget.h"

#include <algorithm>
#include <limits>

#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "engine/routine/Waits.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/bank/MoneyFormat.h"
#include "metagame/bank/TallyStep.h"
#include "services/audio/AudioSoundList.h"

namespace QvGameplay {

// The found Text and the subscription are left out: the copy looks up its own label in Awake and
// subscribes in Start.
CoinWidget::CoinWidget(const CoinWidget& other)
    : BaseBehaviour(other),
      m_currencyID(other.m_currencyID),
      m_currentMoney(other.m_currentMoney),
      m_currencyPrefix(other.m_currencyPrefix),
      m_currencySuffix(other.m_currencySuffix),
      m_valueInterpSpeed(other.m_valueInterpSpeed),
      m_valueDelay(other.m_valueDelay),
      m_hapticsEnabled(other.m_hapticsEnabled),
      m_timeBetweenHaptics(other.m_timeBetweenHaptics),
      m_hapticType(other.m_hapticType),
      m_localised(other.m_localised) {}

void CoinWidget::Reflect(engine::TypeBuilder<CoinWidget>& t) {
    t.Field("m_currencyID", &CoinWidget::m_currencyID)
        .Field("m_currentMoney", &CoinWidget::m_currentMoney)
        .Field("m_currencyPrefix", &CoinWidget::m_currencyPrefix)
        .Field("m_currencySuffix", &CoinWidget::m_currencySuffix)
        .Field("m_valueInterpSpeed", &CoinWidget::m_valueInterpSpeed)
        .Field("m_valueDelay", &CoinWidget::m_valueDelay)
        .Field("m_hapticsEnabled", &CoinWidget::m_hapticsEnabled)
        .Field("m_timeBetweenHaptics", &CoinWidget::m_timeBetweenHaptics)
        .Field("m_hapticType", &CoinWidget::m_hapticType)
        .Field("m_localised", &CoinWidget::m_localised);
}

void CoinWidget::Awake() {
    engine::GameObject* label = m_currentMoney.Get();
    m_textComponent = label ? label->GetComponent<engine::Text>() : nullptr;
}

void CoinWidget::OnEnable() {
    BaseBank* bank = BaseBank::Instance();
    // Both values take the balance at once, so changes made while the widget was disabled appear
    // without a tally.
    m_value = bank ? bank->Money(m_currencyID) : 0;
    m_followValue = m_value;
    Show();
    StartRoutine(Tally());
    // Keeps the tally's divisor at 1 or more. The routine started above does not need it yet,
    // since target and shown value are equal here.
    m_valueInterpSpeed = std::clamp(m_valueInterpSpeed, 1, std::numeric_limits<int>::max());
}

void CoinWidget::OnDisable() {
    StopAllRoutines();
}

void CoinWidget::Start() {
    // Held from Start to OnDestroy, not per enable; the handler captures this, so it has to be
    // removed before the widget goes.
    m_moneyChanged = BaseBank::MoneyValueChanged().Subscribe(
        [this](std::int64_t newValue) { HandleMoneyEarned(newValue); });
}

void CoinWidget::OnDestroy() {
    BaseBank::MoneyValueChanged().Unsubscribe(m_moneyChanged);
    BaseBehaviour::OnDestroy();
}

void CoinWidget::SetValue(std::int64_t newValue, bool animate) {
    if (animate) {
        // With 40 shown on the way to 100, a new target of 130 makes the shown value jump to 100
        // and tally on from there. Receiving 100 again leaves the running tally alone.
        if (newValue != m_value) {
            m_followValue = m_value;
        }
    } else {
        m_followValue = newValue;
    }
    m_value = newValue;
    Show();
}

void CoinWidget::HandleMoneyEarned(std::int64_t newAmmount) {
    SetValue(newAmmount, true);
}

engine::Routine CoinWidget::Tally() {
    for (;;) {
        if (m_value != m_followValue) {
            StepTowardTarget();
        } else if (m_audioPlayed) {
            // Reached one delay after the last step; the flag makes the stop happen once, not on
            // every idle pass.
            StopTallySound();
        }
        // Waits in real time, so the tally goes on while the time scale is 0.
        co_await engine::WaitForSecondsRealtime(m_valueDelay);
    }
}

void CoinWidget::StepTowardTarget() {
    if (!m_audioPlayed) {
        // Set even if no sound can be played, so a missing clip is not looked up again at each
        // step. The direction is read before the step, which may make both values equal.
        m_audioPlayed = true;
        PlayTallySound(m_followValue < m_value);
    }
    m_followValue = NextTallyValue(m_followValue, m_value, m_valueInterpSpeed);
    if (m_hapticsEnabled) {
        m_haptics.Step(m_hapticType, m_timeBetweenHaptics);
    }
    Show();
}

void CoinWidget::StopTallySound() {
    m_audioPlayed = false;
    Vorlane::StopSFX(QvCore::Services::CHANNEL_SFX);
}

void CoinWidget::PlayTallySound(bool up) const {
    const QvAudio::AudioSoundList* sounds = QvCore::Umbrella::Audio().AudioSoundList();
    if (!sounds) {
        return;
    }
    const QvAudio::AudioClipReference& sound =
        up ? sounds->CoinWidgetTallyUp : sounds->CoinWidgetTallyDown;
    if (sound.HasClip()) {
        Vorlane::PlaySFX(&sound, 0, true, false, {}, QvCore::Services::CHANNEL_SFX, 1.0f);
    }
}

void CoinWidget::Show() {
    engine::Text* label = m_textComponent.Get();
    if (!label) {
        return;
    }
    // Prefix and suffix belong to the plain form; a localised format carries its own surrounding
    // text, which FormatMoney keeps.
    if (m_localised) {
        label->SetText(FormatMoney(m_followValue, Vorlane::GetLocalisedText(MONEY_FORMAT)));
    } else {
        label->SetText(m_currencyPrefix + std::to_string(m_followValue) + m_currencySuffix);
    }
}

}  // namespace QvGameplay
