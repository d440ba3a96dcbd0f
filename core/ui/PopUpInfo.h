#pragma once

#include <string>

#include "core/ui/PopUpBase.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace QvCore::UI {

// The framework's information pop-up: a body text, replaceable when shown.
class PopUpInfo final : public PopUpBase {
    ENGINE_COMPONENT(PopUpInfo, "QvCore.UI.PopUpInfo")
public:
    PopUpInfo() = default;
    PopUpInfo(const PopUpInfo& other) : PopUpBase(other), m_bodyText(other.m_bodyText) {}

    static void Reflect(engine::TypeBuilder<PopUpInfo>& t);

    engine::Ref<engine::Text> m_bodyText;

    // A non-empty override replaces the body text.
    void Init(const std::string& bodyTextOverride);
};

}  // namespace QvCore::UI
