#pragma once

#include <string>

#include "core/events/Event.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QvGameplay {

// The experience bar: the level and next-level texts (prefix + " " + number + " " + suffix) and a
// filled image that follows the experience manager's progress step by step; after a level-up the
// bar fills to the end, then shows the new level (m_resetOnLevelUp). Main thread.
class ExperienceWidget final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ExperienceWidget, "QvGameplay.ExperienceWidget")
public:
    ExperienceWidget() = default;
    ExperienceWidget(const ExperienceWidget& other);
    static void Reflect(engine::TypeBuilder<ExperienceWidget>& t);

    void SetValue(float newValue, bool animate);
    float GetShownValue() const { return m_followValue; }

    // Raised when the bar has reached its target.
    QvCore::Events::Event<>& ProgressAnimationEnded() { return m_progressAnimationEnded; }

    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::Text> m_nextLevelText;
    engine::Ref<engine::Image> m_progressImage;
    std::string m_prefix;
    std::string m_suffix;
    int m_valueInterpSpeed = 4;
    float m_valueDelay = 0.03f;
    float m_stepValue = 0.02f;
    bool m_resetOnLevelUp = true;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void Initialise();
    void WriteLevelTexts();
    void WriteFill();
    engine::Routine Transition();

    float m_value = 0.0f;
    float m_followValue = 0.0f;
    bool m_leveledUp = false;
    QvCore::Events::Event<> m_progressAnimationEnded;
    QvCore::Events::Subscription m_xpChanged;
    QvCore::Events::Subscription m_levelUp;
};

}  // namespace QvGameplay
