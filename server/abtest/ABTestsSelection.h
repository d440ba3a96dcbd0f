/*
 * Declares the components of a three-level screen: the screen itself, a row for a test, and an
 * option within a row. They hold references and describe them to the reflection system, with no
 * code that creates rows, fills in texts or handles clicks. The levels are linked through
 * templates: the screen refers to the one for its rows, and a row to the one for its options.
 */
#pragma once

#include "engine/object/Behaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/object/Transform.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QvServer::ClientAB {

// The parts of a debug screen for choosing client A/B groups by hand, kept for authoring: the
// screen has no behaviour.
class ABTestsSelection : public engine::Behaviour {
    ENGINE_COMPONENT(ABTestsSelection, "QvServer.ClientAB.ABTestsSelection")
public:
    static void Reflect(engine::TypeBuilder<ABTestsSelection>& t) {
        // The type builder receives the quoted names, so a C++ member can be renamed without
        // changing the name under which its field is known.
        t.Field("m_prefabSelectionCell", &ABTestsSelection::m_prefabSelectionCell)
            .Field("m_cellContainers", &ABTestsSelection::m_cellContainers)
            .Field("m_recordAnalyticsText", &ABTestsSelection::m_recordAnalyticsText)
            .Field("m_recordAnalyticsBackground", &ABTestsSelection::m_recordAnalyticsBackground)
            .Field("m_doneButton", &ABTestsSelection::m_doneButton)
            .Field("m_actionText", &ABTestsSelection::m_actionText)
            .Field("m_buttonsGroup", &ABTestsSelection::m_buttonsGroup);
    }

    // A reference to a template asset, unlike the Ref fields below, which refer to objects and
    // components.
    engine::AssetRef<engine::GameObject> m_prefabSelectionCell;
    engine::Ref<engine::Transform> m_cellContainers;
    engine::Ref<engine::Text> m_recordAnalyticsText;
    engine::Ref<engine::Image> m_recordAnalyticsBackground;
    // No handler is attached here, so a press has no effect through this class.
    engine::Ref<engine::Button> m_doneButton;
    engine::Ref<engine::Text> m_actionText;
    engine::Ref<engine::GameObject> m_buttonsGroup;
};

// One test's row of the debug screen.
class ABTestSelectionCell : public engine::Behaviour {
    ENGINE_COMPONENT(ABTestSelectionCell, "QvServer.ClientAB.ABTestSelectionCell")
public:
    static void Reflect(engine::TypeBuilder<ABTestSelectionCell>& t) {
        t.Field("m_prefabOption", &ABTestSelectionCell::m_prefabOption)
            .Field("m_testName", &ABTestSelectionCell::m_testName)
            .Field("m_optionItemRoot", &ABTestSelectionCell::m_optionItemRoot);
    }

    // Template for the row's options; m_optionItemRoot is the transform meant to hold them.
    engine::AssetRef<engine::GameObject> m_prefabOption;
    engine::Ref<engine::Text> m_testName;
    engine::Ref<engine::Transform> m_optionItemRoot;
};

// One group's choice in a row of the debug screen.
class ABTestOptionItem : public engine::Behaviour {
    ENGINE_COMPONENT(ABTestOptionItem, "QvServer.ClientAB.ABTestOptionItem")
public:
    static void Reflect(engine::TypeBuilder<ABTestOptionItem>& t) {
        t.Field("m_background", &ABTestOptionItem::m_background)
            .Field("m_text", &ABTestOptionItem::m_text);
    }

    // Nothing here marks an option as chosen: the class keeps no selection state, just these two
    // visuals.
    engine::Ref<engine::Image> m_background;
    engine::Ref<engine::Text> m_text;
};

}  // namespace QvServer::ClientAB
