/*
 * Shows a resource's value as a number that runs toward its latest amount. SetValue, called from
 * the change event, sets the target m_value and the starting point m_followValue; Tally, started
 * once in Awake, does the stepping and redraws. Show prints m_followValue, so the text may trail
 * the real balance.
 */
#include "metagame/progression/ResourcesWidget.h"

#include "engine/routine/Waits.h"
#include "metagame/bank/MoneyFormat.h"
#include "metagame/progression/ResourcesManager.h"

namespace QvGameplay {

ResourcesWidget::ResourcesWidget(const ResourcesWidget& other)
    : BaseBehaviour(other),
      m_currentValue(other.m_currentValue),
      m_resource(other.m_resource),
      m_resourcePrefix(other.m_resourcePrefix),
      m_resourceSuffix(other.m_resourceSuffix),
      m_valueInterpSpeed(other.m_valueInterpSpeed),
      m_valueDelay(other.m_valueDelay),
      m_hapticsEnabled(other.m_hapticsEnabled),
      m_timeBetweenHaptics(other.m_timeBetweenHaptics),
      m_hapticType(other.m_hapticType) {}

void ResourcesWidget::Reflect(engine::TypeBuilder<ResourcesWidget>& t) {
    t.Field("m_currentValue", &ResourcesWidget::m_currentValue)
        .Field("m_resource", &ResourcesWidget::m_resource)
        .Field("m_resourcePrefix", &ResourcesWidget::m_resourcePrefix)
        .Field("m_resourceSuffix", &ResourcesWidget::m_resourceSuffix)
        .Field("m_valueInterpSpeed", &ResourcesWidget::m_valueInterpSpeed)
        .Field("m_valueDelay", &ResourcesWidget::m_valueDelay)
        .Field("m_hapticsEnabled", &ResourcesWidget::m_hapticsEnabled)
        .Field("m_timeBetweenHaptics", &ResourcesWidget::m_timeBetweenHaptics)
        .Field("m_hapticType", &ResourcesWidget::m_hapticType);
}

void ResourcesWidget::Awake() {
    m_changed = ResourcesManager::ResourceValueChanged().Subscribe(
        [this](const std::string& name, std::int64_t value) {
            // The event is shared by all resources, so changes of others are filtered out here.
            if (name == m_resource) {
                SetValue(value, true);
            }
        });
    // Starts at the current value without counting up. An id not yet registered gives 0 and a
    // logged error; registering it later raises the event, which brings the value in.
    SetValue(ResourcesManager::Instance()->GetResource(m_resource), false);
    StartRoutine(Tally());
}

void ResourcesWidget::OnDestroy() {
    ResourcesManager::ResourceValueChanged().Unsubscribe(m_changed);
    BaseBehaviour::OnDestroy();
}

void ResourcesWidget::SetValue(std::int64_t newValue, bool animate) {
    if (!animate) {
        m_followValue = newValue;
    } else if (newValue != m_value) {
        // Jumps to the previous target: when 200 arrives during a run from 100 to 150, the count
        // goes on from 150.
        m_followValue = m_value;
    }
    m_value = newValue;
    Show();
}

engine::Routine ResourcesWidget::Tally() {
    for (;;) {
        if (m_followValue != m_value) {
            m_followValue = NextTallyValue(m_followValue, m_value, m_valueInterpSpeed);
            if (m_hapticsEnabled) {
                m_haptics.Step(m_hapticType, m_timeBetweenHaptics);
            }
            Show();
        }
        // Waits on idle passes too; without it the endless loop would never hand control back.
        co_await engine::WaitForSeconds(m_valueDelay);
    }
}

void ResourcesWidget::Show() {
    if (engine::Text* text = m_currentValue.Get()) {
        text->SetText(m_resourcePrefix + FormatMoney(m_followValue, "#,##0") + m_resourceSuffix);
    }
}

}  // namespace QvGameplay
