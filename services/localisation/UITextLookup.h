#pragma once

#include <string>
#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvLocalisation::Localisation {

// Shows the localised text of a key in the interface text of its object, when it is created
// and whenever SetText is given another key. Main thread only.
class UITextLookup final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(UITextLookup, "QvLocalisation.Localisation.UITextLookup")
public:
    // Told after each text written; a component.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        virtual void OnTextLocalised() = 0;
    };

    // The kinds of text component a localised text is written to, by type name.
    static inline const std::vector<std::string> SUPPORTED_TEXT_COMPONENTS{"Text"};

    UITextLookup() = default;
    // The key and the delegate; the copy has shown nothing yet.
    UITextLookup(const UITextLookup& other)
        : QvCore::Utils::BaseBehaviour(other),
          m_stringKey(other.m_stringKey),
          m_delegate(other.m_delegate) {}

    static void Reflect(engine::TypeBuilder<UITextLookup>& t) {
        t.Field("m_stringKey", &UITextLookup::m_stringKey);
    }

    // Stores the key and shows its text, unless it is the key already shown.
    void SetText(const std::string& key);
    void SetDelegate(IDelegate* delegate) { m_delegate = delegate; }
    const std::string& GetStringKey() const { return m_stringKey; }

    std::string m_stringKey;

protected:
    void Awake() override;

private:
    void LookupText();

    std::string m_prevStringKey;
    engine::Ref<IDelegate> m_delegate;
};

}  // namespace QvLocalisation::Localisation
