/*
 * Init swaps the text only when the override is non-empty and a text component is set; otherwise
 * the existing text stays.
 */
#include "core/ui/PopUpInfo.h"

namespace QvCore::UI {

void PopUpInfo::Reflect(engine::TypeBuilder<PopUpInfo>& t) {
    t.Field("m_bodyText", &PopUpInfo::m_bodyText)
        .Method("OnClosedPopUpPressed", &PopUpInfo::OnClosedPopUpPressed);
}

void PopUpInfo::Init(const std::string& bodyTextOverride) {
    if (!bodyTextOverride.empty() && m_bodyText) {
        m_bodyText->SetText(bodyTextOverride);
    }
}

}  // namespace QvCore::UI
