#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/ui/PopUpBase.h"
#include "engine/math/Color.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "services/gdpr/GDPRData.h"

namespace QvGDPR::GDPR {

class GDPRServer;

// The consent pop-up: a title, the consent data's body paragraphs with their links (which open
// the remote settings' privacy policy link), a tick box that must be set before OK is usable,
// and, only where the settings allow playing without consent, "No Thanks" and a footer.
// Agreeing or refusing is saved under the data's version and uploaded; after agreeing the
// pop-up shows how to revoke and stays open until the player closes it. Main thread.
class PopUpGDPR final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(PopUpGDPR, "QvGDPR.GDPR.PopUpGDPR")
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpGDPR";
    static constexpr const char* CLOSE_TYPE_AGREE = "Agree";
    static constexpr const char* CLOSE_TYPE_NO_THANKS = "No Thanks";

    PopUpGDPR();
    // The template's objects.
    PopUpGDPR(const PopUpGDPR& other);
    ~PopUpGDPR() override;

    static void Reflect(engine::TypeBuilder<PopUpGDPR>& t);

    void Configure(const GDPRData& data);
    void OnTickPressed();
    void OnAgreePressed(bool agreed);
    void OnLinkPressed();

    bool IsTicked() const { return m_ticked; }

    engine::Ref<engine::Text> m_titleText;
    engine::Ref<engine::GameObject> m_textGroup;
    engine::Ref<engine::Text> m_bodyText;
    engine::Ref<engine::Text> m_linkText;
    engine::Ref<engine::GameObject> m_footer;
    engine::Ref<engine::Text> m_footerText;
    engine::Ref<engine::GameObject> m_noThanksButton;
    engine::Ref<engine::GameObject> m_tick;
    engine::Ref<engine::Selectable> m_okButton;
    engine::Ref<engine::Text> m_okText;
    engine::Ref<engine::GameObject> m_acceptGroup;
    engine::Ref<engine::GameObject> m_revokeGroup;
    engine::Ref<engine::Text> m_revokeText;

protected:
    void Awake() override;

private:
    // The text into the element, or into a copy of it added to the text group.
    void WriteText(engine::Text& element, bool useCopy, const std::string& text);
    void RefreshOkButton();
    void SetCloseType(const std::string& closeType);

    std::unique_ptr<GDPRServer> m_server;
    std::string m_version;
    std::string m_revokeKey;
    engine::Color m_okTextColour = engine::Color::White;
    bool m_ticked = false;
    std::vector<engine::Ref<engine::GameObject>> m_addedTexts;
};

}  // namespace QvGDPR::GDPR
