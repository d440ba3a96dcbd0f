/*
 * Keeps two notification badges in step with the player's balance. Each component subscribes to
 * the bank's balance event, asks the customisation manager whether a random unlock is affordable,
 * and passes the answer to ShowBadge. The start screen badge asks about the shop as a whole, the
 * tab badge about its own tab's category.
 */
#include "game/shop/ShopBadges.h"

#include "game/shop/ObjectCustomisationCategoryUIItem.h"
#include "metagame/bank/BaseBank.h"
#include "metagame/customisation/ObjectCustomisationManager.h"

namespace {

// Does nothing for an unwired badge or one already in the wanted state, so it can be called at
// every balance change.
void ShowBadge(const engine::Ref<engine::GameObject>& badge, bool shown) {
    if (engine::GameObject* object = badge.Get(); object && object->IsActiveSelf() != shown) {
        object->SetActive(shown);
    }
}

}  // namespace

void StartScreenNotificationAlert::Reflect(engine::TypeBuilder<StartScreenNotificationAlert>& t) {
    t.Field("m_shopNotification", &StartScreenNotificationAlert::m_shopNotification);
}

void StartScreenNotificationAlert::Start() {
    m_moneyChanged =
        QvGameplay::BaseBank::MoneyValueChanged().Subscribe([this](std::int64_t) { CheckMoney(); });
    CheckMoney();
}

// The handler captures this, so it must be dropped before the component goes.
void StartScreenNotificationAlert::OnDestroy() {
    QvGameplay::BaseBank::MoneyValueChanged().Unsubscribe(m_moneyChanged);
    BaseBehaviour::OnDestroy();
}

// Without a manager the badge is hidden.
void StartScreenNotificationAlert::CheckMoney() {
    const auto* manager = QvGameplay::ObjectCustomisationManager::Instance();
    ShowBadge(m_shopNotification, manager && manager->CanAffordAnyRandomUnlock());
}

void TabNotificationAlert::Reflect(engine::TypeBuilder<TabNotificationAlert>& t) {
    t.Field("m_notificationAlert", &TabNotificationAlert::m_notificationAlert)
        .Field("m_objectCustomisationCategoryUIItem",
               &TabNotificationAlert::m_objectCustomisationCategoryUIItem);
}

void TabNotificationAlert::Awake() {
    m_moneyChanged = QvGameplay::BaseBank::MoneyValueChanged().Subscribe(
        [this](std::int64_t) { CheckShowNotificationAlert(); });
}

// The first check waits for Start, while the subscription dates from Awake; a balance change in
// between is handled too.
void TabNotificationAlert::Start() {
    CheckShowNotificationAlert();
}

void TabNotificationAlert::OnDestroy() {
    QvGameplay::BaseBank::MoneyValueChanged().Unsubscribe(m_moneyChanged);
    BaseBehaviour::OnDestroy();
}

// A tab that is unwired or has no category yet hides the badge; the null tests come first because
// the category is dereferenced in the last one.
void TabNotificationAlert::CheckShowNotificationAlert() {
    const auto* manager = QvGameplay::ObjectCustomisationManager::Instance();
    const ObjectCustomisationCategoryUIItem* tab = m_objectCustomisationCategoryUIItem.Get();
    ShowBadge(m_notificationAlert, manager && tab && tab->categoryData() &&
                                       manager->CanAffordRandomUnlock(*tab->categoryData()));
}
