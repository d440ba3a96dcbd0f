/*
 * Shows one category as a tab and passes presses to its screen. Awake hooks the button and Config
 * supplies the screen and category; a press then runs through TabClicked to the screen, which
 * calls SetSelected and SetDeselected back on its tabs. Wired references that are unset are
 * skipped.
 */
#include "game/shop/ObjectCustomisationCategoryUIItem.h"

#include "core/facade/Vorlane.h"
#include "game/shop/ObjectCustomisationScreen.h"

// The screen and category stay empty in the copy, so a press does nothing until Config has run.
ObjectCustomisationCategoryUIItem::ObjectCustomisationCategoryUIItem(
    const ObjectCustomisationCategoryUIItem& other)
    : BaseBehaviour(other),
      m_animator(other.m_animator),
      m_displayImage(other.m_displayImage),
      m_displayText(other.m_displayText),
      m_button(other.m_button) {}

void ObjectCustomisationCategoryUIItem::Reflect(
    engine::TypeBuilder<ObjectCustomisationCategoryUIItem>& t) {
    t.Field("m_animator", &ObjectCustomisationCategoryUIItem::m_animator)
        .Field("m_displayImage", &ObjectCustomisationCategoryUIItem::m_displayImage)
        .Field("m_displayText", &ObjectCustomisationCategoryUIItem::m_displayText)
        .Field("m_button", &ObjectCustomisationCategoryUIItem::m_button);
}

void ObjectCustomisationCategoryUIItem::Awake() {
    if (engine::Button* pressed = m_button.Get()) {
        pressed->OnClick().AddListener([this] { TabClicked(); });
    }
}

void ObjectCustomisationCategoryUIItem::Config(ObjectCustomisationScreen* screen,
                                               QvGameplay::CategoryPtr category) {
    // Both are stored before the null check, so a tab given no category still reports presses to
    // its screen, while its icon and title keep what they showed before.
    m_screen = screen;
    m_categoryData = std::move(category);
    if (!m_categoryData) {
        return;
    }
    if (engine::Image* image = m_displayImage.Get()) {
        image->SetSprite(m_categoryData->displayImage);
    }
    if (engine::Text* title = m_displayText.Get()) {
        title->SetText(Vorlane::GetLocalisedText(m_categoryData->displayText));
    }
}

void ObjectCustomisationCategoryUIItem::TabClicked() {
    if (ObjectCustomisationScreen* screen = m_screen.Get()) {
        screen->CategoryTabPressed(*this);
    }
}

void ObjectCustomisationCategoryUIItem::SetSelected() {
    if (AnimatorHelper* animator = m_animator.Get()) {
        animator->Play(ANIM_SELECTED);
    }
}

void ObjectCustomisationCategoryUIItem::SetDeselected() {
    if (AnimatorHelper* animator = m_animator.Get()) {
        animator->Play(ANIM_NORMAL);
    }
}
