#pragma once

#include "core/events/Event.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "game/shop/ObjectCustomisationCategoryUIItem.h"

// The badge beside the shop's entry: shown exactly while some category's random unlock is
// affordable, checked before the first frame and at every balance change. Main thread.
class StartScreenNotificationAlert final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(StartScreenNotificationAlert, "StartScreenNotificationAlert")
public:
    StartScreenNotificationAlert() = default;
    StartScreenNotificationAlert(const StartScreenNotificationAlert& other)
        : BaseBehaviour(other), m_shopNotification(other.m_shopNotification) {}
    static void Reflect(engine::TypeBuilder<StartScreenNotificationAlert>& t);

    void CheckMoney();

    engine::Ref<engine::GameObject> m_shopNotification;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    QvCore::Events::Subscription m_moneyChanged;
};

// The badge of a shop tab: shown exactly while the tab's category's random unlock is
// affordable, checked before the first frame and at every balance change. Main thread.
class TabNotificationAlert final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(TabNotificationAlert, "TabNotificationAlert")
public:
    TabNotificationAlert() = default;
    TabNotificationAlert(const TabNotificationAlert& other)
        : BaseBehaviour(other),
          m_notificationAlert(other.m_notificationAlert),
          m_objectCustomisationCategoryUIItem(other.m_objectCustomisationCategoryUIItem) {}
    static void Reflect(engine::TypeBuilder<TabNotificationAlert>& t);

    void CheckShowNotificationAlert();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<engine::GameObject> m_notificationAlert;
    engine::Ref<ObjectCustomisationCategoryUIItem> m_objectCustomisationCategoryUIItem;
    QvCore::Events::Subscription m_moneyChanged;
};
