/*
 * Reads the authored consent data and pop-up template through the start-up hook and checks that
 * they are complete: the references are set and the non-empty text keys have an English text. It
 * uses a real LocalisationManager, because the fixture's KeyTexts returns any key unchanged and
 * would hide a missing text.
 */
#include <gtest/gtest.h>

#include "GDPRTestSupport.h"
#include "services/gdpr/PopUpGDPR.h"
#include "services/localisation/LocalisationManager.h"

namespace gdpr_test {
namespace {

using QvLocalisation::Localisation::LocalisationManager;

class GDPRContentTest : public GDPRTest {};

TEST_F(GDPRContentTest, TheHookNamesTheDataAndATemplateWhoseTextsAllRead) {
    const std::shared_ptr<QvGDPR::GDPR::GDPRData> data = hook->GetGDPRData();
    // The pointer checks stop the test at once, since the lines after them dereference the result.
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->version, kVersion);
    engine::GameObject* popUpTemplate = hook->GetGDPRPopUpPrefab();
    ASSERT_NE(popUpTemplate, nullptr);
    const auto* popUp = popUpTemplate->GetComponent<QvGDPR::GDPR::PopUpGDPR>();
    ASSERT_NE(popUp, nullptr);
    // The references are read from the template itself; no pop-up is shown for this.
    for (const bool set :
         {popUp->m_titleText.IsSet(), popUp->m_textGroup.IsSet(), popUp->m_bodyText.IsSet(),
          popUp->m_linkText.IsSet(), popUp->m_footer.IsSet(), popUp->m_footerText.IsSet(),
          popUp->m_noThanksButton.IsSet(), popUp->m_tick.IsSet(), popUp->m_okButton.IsSet(),
          popUp->m_okText.IsSet(), popUp->m_acceptGroup.IsSet(), popUp->m_revokeGroup.IsSet(),
          popUp->m_revokeText.IsSet()}) {
        EXPECT_TRUE(set);
    }

    // The keys from the data are joined by four IDFA keys written out here, because they are not
    // taken from the consent data.
    std::vector<std::string> keys = {data->revokeConsentIosKey,
                                     data->revokeConsentIosNoTrackingKey,
                                     data->revokeConsentAndroidKey,
                                     data->titleKey,
                                     data->titleNoTrackingKey,
                                     data->footerKey,
                                     data->acceptButton,
                                     "IDFA.Title",
                                     "IDFA.Description",
                                     "IDFA.DontAllowButton",
                                     "IDFA.Accept"};
    for (const auto& bodyLink : data->bodyLinks) {
        keys.insert(keys.end(), {bodyLink.bodyKey, bodyLink.bodyNoTrackingKey, bodyLink.linkKey});
    }
    LocalisationManager texts;
    texts.SetLanguage("en");
    for (const std::string& key : keys) {
        // An empty key is passed over, so the data may leave out a text, for instance a paragraph
        // without a link.
        if (!key.empty()) {
            // A missing text shows itself as the fallback text, and the key is printed to tell
            // which one failed.
            EXPECT_NE(texts.GetString(key), LocalisationManager::FALLBACK_TEXT) << key;
        }
    }
}

}  // namespace
}  // namespace gdpr_test
