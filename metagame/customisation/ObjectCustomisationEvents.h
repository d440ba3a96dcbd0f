#pragma once

#include "core/events/Event.h"

namespace QvGameplay {

class ObjectCustomisationCategoryData;
class ObjectCustomisationItemData;

// The customisation shop's announcements. Each Send runs the listeners there are.
class ObjectCustomisationEvents {
public:
    using ItemEvent = QvCore::Events::Event<const ObjectCustomisationItemData&>;
    using CategoryEvent = QvCore::Events::Event<const ObjectCustomisationCategoryData&>;

    // An item was bought (with coins or by a random unlock).
    static ItemEvent& ItemPurchased();
    // An item was equipped, or unequipped by a toggle.
    static ItemEvent& ItemEquipped();
    // The shop page shows a category.
    static CategoryEvent& CategorySelected();
    // The shop page opened (true) or was left (false).
    static QvCore::Events::Event<bool>& ObjectCustomisationScreenShown();
    // An item button was pressed.
    static QvCore::Events::Event<>& ObjectCustomisationButtonPressed();

    static void SendItemPurchased(const ObjectCustomisationItemData& itemData);
    static void SendItemEquipped(const ObjectCustomisationItemData& itemData);
    static void SendCategorySelected(const ObjectCustomisationCategoryData& categoryData);
    static void SendObjectCustomisationScreenShown(bool shown);
    static void SendObjectCustomisationButtonPressed();
};

}  // namespace QvGameplay
