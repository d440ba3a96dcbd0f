/*
 * Shows the text of a key: Awake and SetText both lead to LookupText, which fetches the text,
 * writes it to the label if the object has one, tells the delegate and remembers the key.
 */
#include "services/localisation/UITextLookup.h"

#include "core/facade/Umbrella.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Text.h"

namespace QvLocalisation::Localisation {

void UITextLookup::Awake() {
    LookupText();
}

void UITextLookup::SetText(const std::string& key) {
    m_stringKey = key;
    LookupText();
}

void UITextLookup::LookupText() {
    // The remembered key starts empty, so an object without a key leaves its label untouched.
    if (m_stringKey == m_prevStringKey) {
        return;
    }
    const std::string text = QvCore::Umbrella::Localisation().GetLocalisedString(m_stringKey);
    if (engine::Text* label = GetComponent<engine::Text>()) {
        label->SetText(text);
    }
    if (IDelegate* delegate = m_delegate.Get()) {
        delegate->OnTextLocalised();
    }
    m_prevStringKey = m_stringKey;
}

}  // namespace QvLocalisation::Localisation
