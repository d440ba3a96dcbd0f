/*
 * Shows one upgrade from UpgradeManager and buys it through BaseBank. UpdateUI is the common
 * refresh: it runs on start, on later enabling, on balance changes, after a purchase and when the
 * pressed animation ends. It stores the cost in m_upgradeCost, which the hint, the button state,
 * the purchase and the shake wave then use. The saved afford count links Start, which raises it,
 * OnPressed, which clears it, and UpdateHint, which reads it.
 */
#include "metagame/upgrades/UpgradeButton.h"

#include "core/facade/Umbrella.h"
#include "core/facade/Vorlane.h"
#include "core/savedata/ProjectBuckets.h"
#include "engine/math/Random.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/routine/Waits.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/upgrades/UpgradeManager.h"
#include "services/audio/AudioSoundList.h"
#include "toolkit/routines/CoroutineUtils.h"

namespace QvGameplay {

namespace {

void SetTextOf(const engine::Ref<engine::Text>& text, const std::string& value) {
    if (engine::Text* target = text.Get()) {
        target->SetText(value);
    }
}

void PlayUpgradeSound() {
    const QvAudio::AudioSoundList* sounds = QvCore::Umbrella::Audio().AudioSoundList();
    if (sounds) {
        Vorlane::PlayOneShotSFX(&sounds->UpgradeButton, 1.0f, QvCore::Services::CHANNEL_SFX, 1.0f);
    }
}

}  // namespace

// The subscription, the cached components and m_started are left out: a copy finds its own
// components and subscribes for itself in Awake.
UpgradeButton::UpgradeButton(const UpgradeButton& other)
    : BaseBehaviour(other),
      m_upgradeType(other.m_upgradeType),
      m_costText(other.m_costText),
      m_nameText(other.m_nameText),
      m_levelText(other.m_levelText),
      m_valueText(other.m_valueText),
      m_levelFormat(other.m_levelFormat),
      m_FTUEUpgradeArrow(other.m_FTUEUpgradeArrow),
      m_uiBlocker(other.m_uiBlocker),
      m_onPressVFX(other.m_onPressVFX),
      m_costType(other.m_costType) {}

void UpgradeButton::Reflect(engine::TypeBuilder<UpgradeButton>& t) {
    t.Field("m_upgradeType", &UpgradeButton::m_upgradeType)
        .Field("m_costText", &UpgradeButton::m_costText)
        .Field("m_nameText", &UpgradeButton::m_nameText)
        .Field("m_levelText", &UpgradeButton::m_levelText)
        .Field("m_valueText", &UpgradeButton::m_valueText)
        .Field("m_levelFormat", &UpgradeButton::m_levelFormat)
        .Field("m_FTUEUpgradeArrow", &UpgradeButton::m_FTUEUpgradeArrow)
        .Field("m_uiBlocker", &UpgradeButton::m_uiBlocker)
        .Field("m_onPressVFX", &UpgradeButton::m_onPressVFX)
        .Field("m_costType", &UpgradeButton::m_costType)
        .Method("OnPressed", &UpgradeButton::OnPressed);
}

void UpgradeButton::Awake() {
    // Only OnDestroy ends this subscription, so a disabled button still follows the balance. The
    // callback holds this, which is why the unsubscribe there must stay.
    m_moneyChanged = BaseBank::MoneyValueChanged().Subscribe([this](std::int64_t) { UpdateUI(); });
    m_animatorHelper = GetComponent<QvCore::UI::UIAnimator>();
    m_button = GetComponentInChildren<engine::Button>(true);
}

void UpgradeButton::OnDestroy() {
    BaseBank::MoneyValueChanged().Unsubscribe(m_moneyChanged);
    BaseBehaviour::OnDestroy();
}

// UpgradeManager must exist before a button starts, since the name, cost and order are read from
// it directly.
void UpgradeButton::Start() {
    UpgradeManager* manager = UpgradeManager::Instance();
    SetTextOf(m_nameText, manager->GetName(m_upgradeType));
    // Counts one start at which the upgrade was affordable. It has to precede UpdateUI, whose hint
    // test reads the count.
    if (CanAfford(manager->GetCost(m_upgradeType))) {
        Vorlane::IncrementAndSetInt(BucketGameplaySubmodule::UPGRADE_AFFORD_COUNT, 0,
                                    m_upgradeType);
    }
    const int order = manager->GetOrder(m_upgradeType);
    // A negative order leaves the button where it stands among its siblings.
    if (order >= 0) {
        GetTransform()->SetSiblingIndex(order);
    }
    UpdateUI();
    // Until this is set OnEnable does nothing, so the first refresh comes from Start, after the
    // count and the order are settled.
    m_started = true;
}

void UpgradeButton::OnEnable() {
    if (m_started) {
        UpdateUI();
    }
}

// Without a bank nothing is affordable, so the button stays disabled and the hint hidden.
bool UpgradeButton::CanAfford(std::int64_t cost) const {
    const BaseBank* bank = BaseBank::Instance();
    return bank && bank->CanAfford(cost);
}

bool UpgradeButton::IsAtLevelCap() const {
    return UpgradeManager::Instance()->IsAtLevelCap(m_upgradeType);
}

void UpgradeButton::UpdateUI() {
    const UpgradeManager* manager = UpgradeManager::Instance();
    // Stored first because UpdateHint and ShowState both test the balance against it.
    m_upgradeCost = manager->GetCost(m_upgradeType);
    SetTextOf(m_costText, manager->GetCostFormatted(m_upgradeType));
    SetTextOf(m_valueText, manager->GetValueFormatted(m_upgradeType));
    // Levels count from 0 but are shown from 1, so a stored level of 0 reads as 1.
    SetTextOf(m_levelText,
              Vorlane::GetLocalisedText(m_levelFormat,
                                        {std::to_string(manager->GetLevel(m_upgradeType) + 1)}));
    UpdateHint();
    // Runs last because at the cap it replaces the level and cost texts written above.
    ShowState();
}

// Without an arrow the manager is not told of a hint and the blocker is left alone.
void UpgradeButton::UpdateHint() {
    engine::GameObject* arrow = m_FTUEUpgradeArrow.Get();
    if (!arrow) {
        return;
    }
    UpgradeManager* manager = UpgradeManager::Instance();
    const int attempts = manager->GetAttemptsWhilstAvailableBeforeUpgradeHint(m_upgradeType);
    const bool purchased =
        Vorlane::GetBool(BucketGameplaySubmodule::UPGRADE_PURCHASED, false, m_upgradeType);
    const int affordCount =
        Vorlane::GetInt(BucketGameplaySubmodule::UPGRADE_AFFORD_COUNT, 0, m_upgradeType);
    // After a purchase with attempts at 3, a count of 2 hides the arrow and 3 shows it. An
    // attempts value of -1 turns the hint off once the upgrade has been bought.
    const bool shown = !IsAtLevelCap() && CanAfford(m_upgradeCost) &&
                       (!purchased || (attempts != -1 && affordCount >= attempts));
    // Reported before AreAllHintsActive is asked below, so that answer can take this button's new
    // state into account.
    manager->SetUpgradeHintActive(m_upgradeType, shown);
    arrow->SetActive(shown);
    engine::GameObject* blocker = m_uiBlocker.Get();
    if (blocker && manager->GetForceUpdateOnHint(m_upgradeType)) {
        blocker->SetActive(manager->AreAllHintsActive());
    }
}

void UpgradeButton::ShowState() {
    engine::Button* button = m_button.Get();
    if (IsAtLevelCap()) {
        const std::string max = Vorlane::GetLocalisedText(MAX_TEXT);
        SetTextOf(m_levelText, max);
        SetTextOf(m_costText, max);
        if (button) {
            button->SetInteractable(false);
        }
        Play(ANIM_MAXED);
        // Leaving here keeps the affordable test below from turning a maxed button back on.
        return;
    }
    const bool affordable = m_costType == CostType::MONEY && CanAfford(m_upgradeCost);
    if (button) {
        button->SetInteractable(affordable);
    }
    Play(affordable ? ANIM_DEFAULT : ANIM_DISABLED);
}

void UpgradeButton::Play(const char* state) {
    if (QvCore::UI::UIAnimator* animator = m_animatorHelper.Get()) {
        animator->PlayAnimation(state);
    }
}

// The bank is charged only after the cap test has passed, and with m_upgradeCost, the cost of the
// last refresh.
void UpgradeButton::OnPressed() {
    BaseBank* bank = BaseBank::Instance();
    if (IsAtLevelCap() || !bank || !bank->Purchase(m_upgradeCost, m_upgradeType)) {
        if (engine::Button* button = m_button.Get()) {
            button->SetInteractable(false);
        }
    } else {
        PlayUpgradeSound();
        // Cleared before UpdateUI, so the hint for the next level waits for new affordable starts.
        Vorlane::SetInt(BucketGameplaySubmodule::UPGRADE_AFFORD_COUNT, 0, m_upgradeType);
        SpawnPressEffect();
        UpgradeManager::Instance()->Upgrade(m_upgradeType, false);
        Vorlane::SetBool(BucketGameplaySubmodule::UPGRADE_PURCHASED, true, m_upgradeType);
        UpdateUI();
    }
    // When the pressed animation ends, UpdateUI sets the button from the current balance again.
    // This also ends the disabled state of a refused press if the upgrade is affordable by then.
    StartRoutine(CoroutineUtils::WaitFrames(1, [this] {
        if (QvCore::UI::UIAnimator* animator = m_animatorHelper.Get()) {
            animator->PlayAnimation(ANIM_PRESSED, [this] { UpdateUI(); });
        }
    }));
}

// The effect hangs under the button if one was found, otherwise under this object, and is
// destroyed after VFX_PRESS_SPAWN_TIME, one second.
void UpgradeButton::SpawnPressEffect() {
    engine::GameObject* effectTemplate = m_onPressVFX.Get();
    engine::Transform* parent = m_button ? m_button->GetTransform() : GetTransform();
    if (!effectTemplate) {
        return;
    }
    engine::GameObject* effect = engine::Instantiate(*effectTemplate, parent);
    effect->SetActive(true);
    engine::Destroy(effect, VFX_PRESS_SPAWN_TIME);
}

// A chance of 25 wins on the draws 0 to 24; 0 never wins and 100 always does.
bool UpgradeButton::RandomVideoRewardChance() const {
    return engine::Random::Range(0, UpgradeManager::MAX_CHANCE_FREE_UPGRADE) <
           UpgradeManager::Instance()->GetFreeUpgradeAfterUpgradingChance(m_upgradeType);
}

// Each call starts another endless loop and does not stop an earlier one, so call it once per
// button.
void UpgradeButton::SetWaveAnimParams(int index, float waveButtonDelay, float waveDelay) {
    m_index = index;
    StartRoutine(ShakeWave(static_cast<float>(index) * waveButtonDelay, waveDelay));
}

engine::Routine UpgradeButton::ShakeWave(float firstDelay, float waveDelay) {
    co_await engine::WaitForSeconds(firstDelay);
    while (true) {
        co_await engine::WaitForSeconds(waveDelay);
        // Tested anew in each round. A failed test skips one shake but keeps the loop going, so
        // the button stays in step with the others.
        if (CanAfford(m_upgradeCost) && !IsAtLevelCap()) {
            if (QvCore::UI::UIAnimator* animator = m_animatorHelper.Get()) {
                animator->PlayAnimation(ANIM_SHAKE, [this] { Play(ANIM_DEFAULT); });
            }
        }
    }
}

}  // namespace QvGameplay
