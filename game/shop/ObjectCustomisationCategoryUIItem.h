#pragma once

#include "core/ui/AnimatorHelper.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "metagame/customisation/ObjectCustomisationData.h"

class ObjectCustomisationScreen;

// One category tab of the shop page: its icon and title, "Normal" and "Selected" states; a
// press selects it on its page. Main thread.
class ObjectCustomisationCategoryUIItem final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ObjectCustomisationCategoryUIItem, "ObjectCustomisationCategoryUIItem")
public:
    static constexpr const char* ANIM_NORMAL = "Normal";
    static constexpr const char* ANIM_SELECTED = "Selected";

    ObjectCustomisationCategoryUIItem() = default;
    // The template's wiring; the copy belongs to no page yet.
    ObjectCustomisationCategoryUIItem(const ObjectCustomisationCategoryUIItem& other);
    static void Reflect(engine::TypeBuilder<ObjectCustomisationCategoryUIItem>& t);

    void Config(ObjectCustomisationScreen* screen, QvGameplay::CategoryPtr category);
    virtual void TabClicked();
    virtual void SetSelected();
    virtual void SetDeselected();

    const QvGameplay::CategoryPtr& categoryData() const { return m_categoryData; }
    engine::Button* button() const { return m_button.Get(); }
    engine::Text* DisplayText() const { return m_displayText.Get(); }

protected:
    void Awake() override;

private:
    engine::Ref<AnimatorHelper> m_animator;
    engine::Ref<engine::Image> m_displayImage;
    engine::Ref<engine::Text> m_displayText;
    engine::Ref<engine::Button> m_button;
    engine::Ref<ObjectCustomisationScreen> m_screen;
    QvGameplay::CategoryPtr m_categoryData;
};
