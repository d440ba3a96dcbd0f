#pragma once

#include <cstdint>
#include <string>

#include "core/events/Event.h"
#include "core/services/PlayerServices.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "metagame/bank/TallyStep.h"

namespace QvGameplay {

// The on-screen coin counter: shows the bank's balance of its currency in the Text of
// m_currentMoney and follows every change with a tally. Each tally step moves the shown value by
// (target - shown) / m_valueInterpSpeed (at least 1) toward the target, m_valueDelay real seconds
// apart, with the tally-up or tally-down sound of the framework sound list on the effects channel
// while it runs and optional haptic ticks. Main thread.
class CoinWidget final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(CoinWidget, "QvGameplay.CoinWidget")
public:
    static constexpr const char* MONEY_FORMAT = "Generic.MoneyFormat";

    CoinWidget() = default;
    // The settings; the copy shows nothing yet.
    CoinWidget(const CoinWidget& other);

    static void Reflect(engine::TypeBuilder<CoinWidget>& t);

    // The target becomes newValue: tallied to from the previous target when animate (a running
    // tally first completes at once), shown at once otherwise.
    void SetValue(std::int64_t newValue, bool animate);
    // The bank's balance changed: SetValue(newAmmount, true).
    void HandleMoneyEarned(std::int64_t newAmmount);

    std::int64_t GetTargetValue() const { return m_value; }
    std::int64_t GetShownValue() const { return m_followValue; }

    std::string m_currencyID;
    engine::Ref<engine::GameObject> m_currentMoney;
    // Around the number when it is not localised.
    std::string m_currencyPrefix;
    std::string m_currencySuffix;
    int m_valueInterpSpeed = 4;
    // Real seconds between tally steps.
    float m_valueDelay = 0.03f;
    bool m_hapticsEnabled = false;
    // Seconds of frame time between haptic ticks.
    float m_timeBetweenHaptics = 0.2f;
    QvCore::Services::HapticType m_hapticType = QvCore::Services::HapticType::LIGHT;
    // The number written with the localised money format.
    bool m_localised = false;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Routine Tally();
    void StepTowardTarget();
    void StopTallySound();
    void PlayTallySound(bool up) const;
    void Show();

    TallyHaptics m_haptics;
    std::int64_t m_value = 0;
    std::int64_t m_followValue = 0;
    bool m_audioPlayed = false;
    engine::Ref<engine::Text> m_textComponent;
    QvCore::Events::Subscription m_moneyChanged;
};

}  // namespace QvGameplay
