#pragma once

#include "core/ui/PopUpBase.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Text.h"

namespace QvCore::IDFA {

// The tracking-permission explanation shown before the system prompt: accept, or decline with
// the real decline button or, when the settings soft-force acceptance, a look-alike one.
// Nothing in this game shows it. Main thread.
class QvIDFAPopUp final : public UI::PopUpBase {
    ENGINE_COMPONENT(QvIDFAPopUp, "QvCore.IDFA.QvIDFAPopUp")
public:
    static constexpr const char* CLOSE_TYPE_ACCEPT = "accept";
    static constexpr const char* CLOSE_TYPE_REJECT = "reject";

    QvIDFAPopUp() = default;
    // The template's objects.
    QvIDFAPopUp(const QvIDFAPopUp& other);

    static void Reflect(engine::TypeBuilder<QvIDFAPopUp>& t);

    // The pop-up event's value: 1 for the first placement, 0 for the other.
    void Init(bool placement);
    void OnAcceptPressed();
    void OnDeclinePressed();
    void SoftPopupClosed();

    engine::Ref<engine::GameObject> m_declineButton;
    engine::Ref<engine::GameObject> m_fakeDeclineButton;
    engine::Ref<engine::Text> m_titleText;
    engine::Ref<engine::Text> m_descriptionText;
    engine::Ref<engine::Text> m_declineText;
    engine::Ref<engine::Text> m_fakeDeclineText;
    engine::Ref<engine::Text> m_acceptText;

protected:
    void Start() override;

private:
    void CloseAs(const char* closeType);
};

}  // namespace QvCore::IDFA
