/*
 * Runs the consent dialogue from template to answer. Awake makes the uploader and locks the OK
 * button, Configure fills in the texts and keeps the version and revoke key, and the button
 * handlers then work from that stored state. The tick flag decides whether agreeing is possible.
 * An answer goes first to the local save and then to the server, after which a refusal closes the
 * pop-up and an agreement switches it to the revoke text. Configure must therefore run before an
 * answer is given, or the answer is stored under an empty version.
 */
#include "services/gdpr/PopUpGDPR.h"

#include "core/facade/Umbrella.h"
#include "core/utils/TimeUtils.h"
#include "engine/log/Log.h"
#include "engine/net/NetSystem.h"
#include "engine/net/UrlOpener.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "services/analytics/SystemSchemas.h"
#include "services/gdpr/ConsentSave.h"
#include "services/gdpr/GDPRServer.h"
#include "settings/GameSettings.h"

namespace QvGDPR::GDPR {
namespace {

// Null when the game settings are missing or have no consent section, so callers check the result
// before reading it.
std::shared_ptr<QvGameSettings::GameSettings::GDPR> PopUpGDPRSettings() {
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    return settings ? settings->gdpr : nullptr;
}

std::string Localised(const std::string& key) {
    return QvCore::Umbrella::Localisation().GetLocalisedString(key);
}

// An empty reference is skipped, so a prefab may leave the object out.
void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
    if (object) {
        object->SetActive(active);
    }
}

// A paragraph as tall as its wrapped text, so the text group stacks the paragraphs.
void FitHeightToText(engine::Text& text) {
    // Only the height changes; the width stays, because the text wraps to it.
    if (auto* rect = text.GetComponent<engine::RectTransform>()) {
        rect->SetSizeDelta({rect->GetSizeDelta().x, text.GetPreferredHeight()});
    }
}

}  // namespace

// The constructors and destructor are defined in this source file because the header only
// forward-declares GDPRServer, and the unique_ptr member needs the complete type to delete it.
PopUpGDPR::PopUpGDPR() = default;

// Copies just the object references. The uploader, version, revoke key, tick and added texts start
// at their defaults, so a copy made from a used pop-up begins unticked and unconfigured.
PopUpGDPR::PopUpGDPR(const PopUpGDPR& other)
    : PopUpBase(other),
      m_titleText(other.m_titleText),
      m_textGroup(other.m_textGroup),
      m_bodyText(other.m_bodyText),
      m_linkText(other.m_linkText),
      m_footer(other.m_footer),
      m_footerText(other.m_footerText),
      m_noThanksButton(other.m_noThanksButton),
      m_tick(other.m_tick),
      m_okButton(other.m_okButton),
      m_okText(other.m_okText),
      m_acceptGroup(other.m_acceptGroup),
      m_revokeGroup(other.m_revokeGroup),
      m_revokeText(other.m_revokeText) {}

PopUpGDPR::~PopUpGDPR() = default;

void PopUpGDPR::Reflect(engine::TypeBuilder<PopUpGDPR>& t) {
    t.Field("m_titleText", &PopUpGDPR::m_titleText)
        .Field("m_textGroup", &PopUpGDPR::m_textGroup)
        .Field("m_bodyText", &PopUpGDPR::m_bodyText)
        .Field("m_linkText", &PopUpGDPR::m_linkText)
        .Field("m_footer", &PopUpGDPR::m_footer)
        .Field("m_footerText", &PopUpGDPR::m_footerText)
        .Field("m_noThanksButton", &PopUpGDPR::m_noThanksButton)
        .Field("m_tick", &PopUpGDPR::m_tick)
        .Field("m_okButton", &PopUpGDPR::m_okButton)
        .Field("m_okText", &PopUpGDPR::m_okText)
        .Field("m_acceptGroup", &PopUpGDPR::m_acceptGroup)
        .Field("m_revokeGroup", &PopUpGDPR::m_revokeGroup)
        .Field("m_revokeText", &PopUpGDPR::m_revokeText)
        .Method("OnTickPressed", &PopUpGDPR::OnTickPressed)
        .Method("OnAgreePressed", &PopUpGDPR::OnAgreePressed)
        .Method("OnLinkPressed", &PopUpGDPR::OnLinkPressed)
        .Method("OnClosedPopUpPressed", &PopUpGDPR::OnClosedPopUpPressed);
}

void PopUpGDPR::Awake() {
    PopUpBase::Awake();
    CreateSchema();
    m_server = std::make_unique<GDPRServer>();
    // The template's colour is read before RefreshOkButton runs, since that call writes
    // m_okTextColour back to the text and would otherwise paint it the default white.
    if (m_okText) {
        m_okTextColour = m_okText->GetColor();
    }
    SetActive(m_tick, false);
    SetActive(m_revokeGroup, false);
    RefreshOkButton();
}

void PopUpGDPR::Configure(const GDPRData& data) {
    m_version = data.version;
    const bool trackingRejected = QvCore::Umbrella::Core().IsIDFARejected();
    // The desktop stands in for Android: its revoke text.
    m_revokeKey = data.revokeConsentAndroidKey;
    if (m_titleText) {
        m_titleText->SetText(Localised(trackingRejected ? data.titleNoTrackingKey : data.titleKey));
    }
    // The first entry fills the template's own texts and later entries get copies. With two full
    // entries, entry 0 writes in place, then entry 1 appends a body copy followed by a link copy,
    // so each link stays under its paragraph.
    for (std::size_t index = 0; index < data.bodyLinks.size(); ++index) {
        const GDPRData::BodyLink& bodyLink = data.bodyLinks[index];
        const bool useCopy = index > 0;
        const std::string& bodyKey =
            trackingRejected ? bodyLink.bodyNoTrackingKey : bodyLink.bodyKey;
        if (!bodyKey.empty() && m_bodyText) {
            WriteText(*m_bodyText, useCopy, Localised(bodyKey));
        }
        if (!bodyLink.linkKey.empty() && m_linkText) {
            WriteText(*m_linkText, useCopy, Localised(bodyLink.linkKey));
        }
    }
    const auto gdpr = PopUpGDPRSettings();
    // Missing settings count as consent being required, which hides both the refusal button and
    // the footer.
    const bool allowNoConsent = gdpr && gdpr->allowNoConsent;
    SetActive(m_noThanksButton, allowNoConsent);
    SetActive(m_footer, allowNoConsent);
    if (m_footerText) {
        m_footerText->SetText(Localised(data.footerKey));
    }
}

void PopUpGDPR::WriteText(engine::Text& element, bool useCopy, const std::string& text) {
    engine::Text* target = &element;
    if (useCopy) {
        // Without a text group the copy becomes a sibling of the original.
        engine::Transform* parent =
            m_textGroup ? m_textGroup->GetTransform() : element.GetTransform()->GetParent();
        engine::GameObject* copy = engine::Instantiate(*element.GetGameObject(), parent);
        copy->GetTransform()->SetAsLastSibling();
        // Remembered so that agreeing can remove the copies again.
        m_addedTexts.emplace_back(copy);
        target = copy->GetComponent<engine::Text>();
    }
    target->SetText(text);
    // Must follow SetText, because the preferred height depends on the new text.
    FitHeightToText(*target);
}

void PopUpGDPR::OnTickPressed() {
    m_ticked = !m_ticked;
    SetActive(m_tick, m_ticked);
    RefreshOkButton();
}

// Keeps the button and its label in step with m_ticked: white when ticked, the template's colour
// when not.
void PopUpGDPR::RefreshOkButton() {
    if (m_okButton) {
        m_okButton->SetInteractable(m_ticked);
    }
    if (m_okText) {
        m_okText->SetColor(m_ticked ? engine::Color::White : m_okTextColour);
    }
}

void PopUpGDPR::OnAgreePressed(bool agreed) {
    // A press while closing would save and upload a second answer. Agreeing also needs the tick,
    // whereas refusing does not.
    if (IsClosing() || (agreed && !m_ticked)) {
        return;
    }
    // One time value serves both the save and the upload, so the two records match.
    const std::int64_t now = QvCore::Utils::TimeUtils::GetEpochTimeMills();
    SaveConsent(m_version, agreed, now);
    m_server->UpdateGDPRAgreed(m_version, agreed, now);
    if (!agreed) {
        SetCloseType(CLOSE_TYPE_NO_THANKS);
        Close(true);
        return;
    }
    for (const engine::Ref<engine::GameObject>& added : m_addedTexts) {
        // A copy may already have been destroyed elsewhere, which leaves its reference empty.
        if (added) {
            engine::Destroy(added.Get());
        }
    }
    m_addedTexts.clear();
    if (m_revokeText) {
        m_revokeText->SetText(Localised(m_revokeKey));
    }
    SetActive(m_footer, false);
    SetActive(m_acceptGroup, false);
    SetActive(m_noThanksButton, false);
    SetActive(m_revokeGroup, true);
    // There is no Close here: the player still has to read the revoke text.
    SetCloseType(CLOSE_TYPE_AGREE);
}

void PopUpGDPR::OnLinkPressed() {
    const auto gdpr = PopUpGDPRSettings();
    engine::NetSystem* net = engine::NetSystem::Current();
    if (!gdpr || gdpr->privacyPolicyLink.empty() || !net) {
        return;
    }
    if (!net->GetUrlOpener().Open(gdpr->privacyPolicyLink)) {
        engine::Log::Warning("consent: the privacy policy link could not be opened");
    }
}

void PopUpGDPR::SetCloseType(const std::string& closeType) {
    using QvAnalytics::Analytics::PlayerPopupSchema;
    // A key of -1 means there is no event to write to, so the schema is not asked for.
    if (GetAnalyticSchemaKey() == -1) {
        return;
    }
    if (const auto event = std::dynamic_pointer_cast<PlayerPopupSchema>(GetSchema())) {
        event->SetCloseType(closeType);
    }
}

}  // namespace QvGDPR::GDPR
