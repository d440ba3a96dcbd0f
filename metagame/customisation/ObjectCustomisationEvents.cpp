/*
 * Holds one shared event object for each shop announcement and raises it through the matching Send
 * method. Subscribers and senders meet at the same object because each accessor returns a
 * reference to its function-local static. ObjectCustomisationManager raises the purchase and equip
 * events, and ObjectCustomisationItem listens to the equip event to refresh its object.
 */
#include "metagame/customisation/ObjectCustomisationEvents.h"

namespace QvGameplay {

// The static is built on the first call, so a listener may subscribe before anything has been
// sent.
ObjectCustomisationEvents::ItemEvent& ObjectCustomisationEvents::ItemPurchased() {
    static ItemEvent event;
    return event;
}

ObjectCustomisationEvents::ItemEvent& ObjectCustomisationEvents::ItemEquipped() {
    static ItemEvent event;
    return event;
}

ObjectCustomisationEvents::CategoryEvent& ObjectCustomisationEvents::CategorySelected() {
    static CategoryEvent event;
    return event;
}

QvCore::Events::Event<bool>& ObjectCustomisationEvents::ObjectCustomisationScreenShown() {
    static QvCore::Events::Event<bool> event;
    return event;
}

QvCore::Events::Event<>& ObjectCustomisationEvents::ObjectCustomisationButtonPressed() {
    static QvCore::Events::Event<> event;
    return event;
}

void ObjectCustomisationEvents::SendItemPurchased(const ObjectCustomisationItemData& itemData) {
    ItemPurchased().Raise(itemData);
}

void ObjectCustomisationEvents::SendItemEquipped(const ObjectCustomisationItemData& itemData) {
    ItemEquipped().Raise(itemData);
}

void ObjectCustomisationEvents::SendCategorySelected(
    const ObjectCustomisationCategoryData& categoryData) {
    CategorySelected().Raise(categoryData);
}

void ObjectCustomisationEvents::SendObjectCustomisationScreenShown(bool shown) {
    ObjectCustomisationScreenShown().Raise(shown);
}

void ObjectCustomisationEvents::SendObjectCustomisationButtonPressed() {
    ObjectCustomisationButtonPressed().Raise();
}

}  // namespace QvGameplay
