/*
 * Shows the tracking explanation and records how the player left it. Start fills in the texts and
 * picks which decline button is visible, while Init tags the analytics event with the placement.
 * The accept and decline handlers go through CloseAs, which writes the outcome to that event and
 * then closes. The event is optional throughout, and the pop-up works the same without it.
 */
#include "services/idfa/QvIDFAPopUp.h"

#include <memory>
#include <string>

#include "core/facade/Umbrella.h"
#include "services/analytics/SystemSchemas.h"
#include "settings/GameSettings.h"

namespace QvCore::IDFA {
namespace {

void WriteLocalised(const engine::Ref<engine::Text>& text, const std::string& key) {
    if (text) {
        text->SetText(Umbrella::Localisation().GetLocalisedString(key));
    }
}

// Null when no schema was created (key -1) or when the schema is of another kind, so callers test
// the result before use.
std::shared_ptr<QvAnalytics::Analytics::PlayerPopupSchema> IDFAPopUpEvent(UI::PopUpBase& popUp) {
    return popUp.GetAnalyticSchemaKey() == -1
               ? nullptr
               : std::dynamic_pointer_cast<QvAnalytics::Analytics::PlayerPopupSchema>(
                     popUp.GetSchema());
}

}  // namespace

// Every reference the pop-up declares is copied here by hand; a new field must be added to this
// list and to Reflect, or copies will lack it.
QvIDFAPopUp::QvIDFAPopUp(const QvIDFAPopUp& other)
    : PopUpBase(other),
      m_declineButton(other.m_declineButton),
      m_fakeDeclineButton(other.m_fakeDeclineButton),
      m_titleText(other.m_titleText),
      m_descriptionText(other.m_descriptionText),
      m_declineText(other.m_declineText),
      m_fakeDeclineText(other.m_fakeDeclineText),
      m_acceptText(other.m_acceptText) {}

void QvIDFAPopUp::Reflect(engine::TypeBuilder<QvIDFAPopUp>& t) {
    t.Field("m_declineButton", &QvIDFAPopUp::m_declineButton)
        .Field("m_fakeDeclineButton", &QvIDFAPopUp::m_fakeDeclineButton)
        .Field("m_titleText", &QvIDFAPopUp::m_titleText)
        .Field("m_descriptionText", &QvIDFAPopUp::m_descriptionText)
        .Field("m_declineText", &QvIDFAPopUp::m_declineText)
        .Field("m_fakeDeclineText", &QvIDFAPopUp::m_fakeDeclineText)
        .Field("m_acceptText", &QvIDFAPopUp::m_acceptText)
        .Method("OnAcceptPressed", &QvIDFAPopUp::OnAcceptPressed)
        .Method("OnDeclinePressed", &QvIDFAPopUp::OnDeclinePressed)
        .Method("SoftPopupClosed", &QvIDFAPopUp::SoftPopupClosed);
}

void QvIDFAPopUp::Start() {
    CreateSchema();
    const auto settings = Umbrella::GameSettings().GetGameSettings();
    // Missing settings count as false, which leaves the real decline button showing.
    const bool softForceAccept =
        settings && settings->idfaSettings && settings->idfaSettings->softForceAccept;
    // The two buttons get opposite states, so one of them is visible at a time. Both carry the
    // same label text below.
    if (m_declineButton) {
        m_declineButton->SetActive(!softForceAccept);
    }
    if (m_fakeDeclineButton) {
        m_fakeDeclineButton->SetActive(softForceAccept);
    }
    WriteLocalised(m_titleText, "IDFA.Title");
    WriteLocalised(m_descriptionText, "IDFA.Description");
    WriteLocalised(m_declineText, "IDFA.DontAllowButton");
    WriteLocalised(m_fakeDeclineText, "IDFA.DontAllowButton");
    WriteLocalised(m_acceptText, "IDFA.Accept");
}

void QvIDFAPopUp::Init(bool placement) {
    // Creates the schema here as well, so there is an event to receive the value even if Start has
    // not run yet.
    CreateSchema();
    if (const auto event = IDFAPopUpEvent(*this)) {
        event->SetValue(placement ? 1 : 0);
    }
}

void QvIDFAPopUp::OnAcceptPressed() {
    CloseAs(CLOSE_TYPE_ACCEPT);
}

void QvIDFAPopUp::OnDeclinePressed() {
    CloseAs(CLOSE_TYPE_REJECT);
}

// Closes without setting a close type, unlike the accept and decline handlers.
void QvIDFAPopUp::SoftPopupClosed() {
    Close(true);
}

void QvIDFAPopUp::CloseAs(const char* closeType) {
    if (const auto event = IDFAPopUpEvent(*this)) {
        event->SetCloseType(closeType);
    }
    // Outside the event check, so the pop-up closes even when there is no event to record the
    // outcome.
    Close(true);
}

}  // namespace QvCore::IDFA
