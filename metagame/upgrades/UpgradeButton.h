#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "core/events/Event.h"
#include "core/ui/UIAnimator.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace QvGameplay {

// The button of one registered upgrade: shows its level, cost and value, buys the next level
// through the bank and follows every change of the balance. It is interactable while the
// balance covers the cost and the upgrade is not at its cap (then it reads "UpgradeButtons.Max").
// The hint arrow shows while the upgrade is affordable and either was never bought with coins or
// the button has started affordable often enough since the last purchase; the blocker shows
// while every upgrade's hint shows. Main thread.
class UpgradeButton final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(UpgradeButton, "QvGameplay.UpgradeButton")
public:
    enum class CostType { MONEY = 0 };

    static constexpr const char* ANIM_DEFAULT = "UpgradeButton-Default";
    static constexpr const char* ANIM_DISABLED = "UpgradeButton-Disabled";
    static constexpr const char* ANIM_MAXED = "UpgradeButton-Maxed";
    static constexpr const char* ANIM_SHAKE = "UpgradeButton-Shake";
    static constexpr const char* ANIM_PRESSED = "UpgradeButton-Pressed";
    static constexpr const char* MAX_TEXT = "UpgradeButtons.Max";
    static constexpr float VFX_PRESS_SPAWN_TIME = 1.0f;

    UpgradeButton() = default;
    // The settings; the copy has not started.
    UpgradeButton(const UpgradeButton& other);

    static void Reflect(engine::TypeBuilder<UpgradeButton>& t);

    // Buys the next level when the upgrade is below its cap and the bank takes the cost;
    // otherwise only turns the button off. One frame later the pressed state plays.
    void OnPressed();
    // The texts for the current level, then the hint and the state.
    void UpdateUI();
    // The shake wave: after index x waveButtonDelay seconds, a shake every waveDelay seconds
    // while the balance covers the cost and the upgrade is below its cap (scaled time).
    void SetWaveAnimParams(int index, float waveButtonDelay, float waveDelay);
    // True for a uniform draw in [0, 100) below the upgrade's free-upgrade chance.
    bool RandomVideoRewardChance() const;
    bool IsAtLevelCap() const;

    std::int64_t GetUpgradeCost() const { return m_upgradeCost; }
    int GetWaveIndex() const { return m_index; }

    std::string m_upgradeType;
    engine::Ref<engine::Text> m_costText;
    engine::Ref<engine::Text> m_nameText;
    engine::Ref<engine::Text> m_levelText;
    engine::Ref<engine::Text> m_valueText;
    std::string m_levelFormat = "Level {0}";
    engine::Ref<engine::GameObject> m_FTUEUpgradeArrow;
    engine::Ref<engine::GameObject> m_uiBlocker;
    engine::AssetRef<engine::GameObject> m_onPressVFX;
    CostType m_costType = CostType::MONEY;

protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    bool CanAfford(std::int64_t cost) const;
    void UpdateHint();
    void ShowState();
    void Play(const char* state);
    void SpawnPressEffect();
    engine::Routine ShakeWave(float firstDelay, float waveDelay);

    std::int64_t m_upgradeCost = 0;
    engine::Ref<QvCore::UI::UIAnimator> m_animatorHelper;
    engine::Ref<engine::Button> m_button;
    bool m_started = false;
    int m_index = 0;
    QvCore::Events::Subscription m_moneyChanged;
};

constexpr auto ReflectEnum(UpgradeButton::CostType) {
    return std::array{
        engine::EnumName<UpgradeButton::CostType>{"MONEY", UpgradeButton::CostType::MONEY}};
}

}  // namespace QvGameplay
