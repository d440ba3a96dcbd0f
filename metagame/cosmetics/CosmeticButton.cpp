/*
 * Drives a button that steps through the cosmetics the player owns. Start picks up the equipped
 * cosmetic from the CosmeticManager and draws it; a press asks the manager for the next one,
 * equips it and redraws. Ownership and order stay in the manager, and without one the button does
 * nothing.
 */
#include "metagame/cosmetics/CosmeticButton.h"

#include "core/facade/Vorlane.h"
#include "metagame/cosmetics/CosmeticManager.h"

namespace QvGameplay {

CosmeticButton::CosmeticButton(const CosmeticButton& other)
    : BaseBehaviour(other),
      m_cosmeticIcon(other.m_cosmeticIcon),
      m_cosmeticLabel(other.m_cosmeticLabel),
      m_unlockNumDisplay(other.m_unlockNumDisplay),
      m_displayNextItem(other.m_displayNextItem) {}

void CosmeticButton::Reflect(engine::TypeBuilder<CosmeticButton>& t) {
    t.Field("m_cosmeticIcon", &CosmeticButton::m_cosmeticIcon)
        .Field("m_cosmeticLabel", &CosmeticButton::m_cosmeticLabel)
        .Field("m_unlockNumDisplay", &CosmeticButton::m_unlockNumDisplay)
        .Field("m_displayNextItem", &CosmeticButton::m_displayNextItem)
        .Method("OnCosmticButtonPressed", &CosmeticButton::OnCosmticButtonPressed);
}

void CosmeticButton::Start() {
    const CosmeticManager* manager = CosmeticManager::Instance();
    if (!manager) {
        return;
    }
    m_activeCosmeticData = manager->GetEquippedCosmetic();
    Refresh();
    // The comparison is strict: with 1 owned the button is hidden, with 2 it shows.
    GetGameObject()->SetActive(manager->NumberOfUnlocks() > MIN_NUM_UNLOCKS);
}

void CosmeticButton::Refresh() {
    const CosmeticManager* manager = CosmeticManager::Instance();
    if (!manager) {
        return;
    }
    const CosmeticPtr shown =
        m_displayNextItem ? manager->GetNextCosmetic() : manager->GetEquippedCosmetic();
    if (engine::Image* icon = m_cosmeticIcon.Get()) {
        icon->SetSprite(shown ? shown->ButtonImageOrDisplay() : nullptr);
    }
    if (engine::Text* label = m_cosmeticLabel.Get()) {
        label->SetText(m_activeCosmeticData
                           ? Vorlane::GetLocalisedText(m_activeCosmeticData->localKey)
                           : std::string());
    }
    // With 3 owned in an order of 8, NumberOfCosmetics gives 7 and the text reads "3/8".
    if (engine::Text* counter = m_unlockNumDisplay.Get()) {
        counter->SetText(std::to_string(manager->NumberOfUnlocks()) + "/" +
                         std::to_string(manager->NumberOfCosmetics() + 1));
    }
}

void CosmeticButton::OnCosmticButtonPressed() {
    CosmeticManager* manager = CosmeticManager::Instance();
    if (!manager) {
        return;
    }
    // Taken before equipping, because GetNextCosmetic counts from the equipped cosmetic. Refresh
    // comes last for the same reason: its picture then shows the one after the new choice.
    m_activeCosmeticData = manager->GetNextCosmetic();
    if (m_activeCosmeticData) {
        manager->EquipCosmetic(m_activeCosmeticData->clientID);
    }
    Refresh();
}

}  // namespace QvGameplay
