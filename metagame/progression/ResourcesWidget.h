#pragma once

#include <cstdint>
#include <string>

#include "core/events/Event.h"
#include "core/services/PlayerServices.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Text.h"
#include "metagame/bank/TallyStep.h"

namespace QvGameplay {

// Shows one registered resource's value as prefix + the number with digit groups + suffix, and
// tallies toward each change every m_valueDelay seconds (scaled time), with optional haptic
// ticks. Create it after the resource is registered. Main thread.
class ResourcesWidget final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ResourcesWidget, "QvGameplay.ResourcesWidget")
public:
    ResourcesWidget() = default;
    ResourcesWidget(const ResourcesWidget& other);
    static void Reflect(engine::TypeBuilder<ResourcesWidget>& t);

    void SetValue(std::int64_t newValue, bool animate);
    std::int64_t GetShownValue() const { return m_followValue; }

    engine::Ref<engine::Text> m_currentValue;
    std::string m_resource;
    std::string m_resourcePrefix;
    std::string m_resourceSuffix;
    int m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    bool m_hapticsEnabled = false;
    float m_timeBetweenHaptics = 0.2f;
    QvCore::Services::HapticType m_hapticType = QvCore::Services::HapticType::LIGHT;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    engine::Routine Tally();
    void Show();

    std::int64_t m_value = 0;
    std::int64_t m_followValue = 0;
    TallyHaptics m_haptics;
    QvCore::Events::Subscription m_changed;
};

}  // namespace QvGameplay
