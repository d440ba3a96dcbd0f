/*
 * Shows the authored consent pop-up without a manager, configures it as the manager's caller would
 * and presses its handlers directly. What the player sees is checked on the pop-up's own objects;
 * what an answer causes is checked in the save values and the queued uploads. Texts come back as
 * their keys, so expectations name keys. Settings and the tracking answer have to be set before
 * Show(), because Configure uses them to choose the texts and buttons.
 */
#include <gmock/gmock.h>

#include "GDPRTestSupport.h"
#include "core/ui/PopUpBase.h"
#include "engine/object/Transform.h"
#include "services/gdpr/PopUpGDPR.h"

namespace gdpr_test {
namespace {

using QvGDPR::GDPR::PopUpGDPR;
using testing::ElementsAre;

constexpr const char* kPrivacyLink = "https://privacy.test/policy";

// The authored consent pop-up, shown and configured with the authored data.
class PopUpGDPRTest : public GDPRTest {
protected:
    PopUpGDPR& Show() {
        PopUpGDPR* popUp = QvCore::UI::PopUpBase::ShowPopup<PopUpGDPR>(PopUpGDPR::PREFAB_NAME);
        EXPECT_NE(popUp, nullptr);
        // Configure takes the data by reference from the hook, the same authored asset that the
        // running game uses.
        popUp->Configure(*hook->GetGDPRData());
        return *popUp;
    }

    // The texts of the text group's active children, in order.
    static std::vector<std::string> TextGroup(const PopUpGDPR& popUp) {
        std::vector<std::string> texts;
        engine::Transform* group = popUp.m_textGroup->GetTransform();
        // Children are visited in sibling order, which is the order of the paragraphs. Inactive
        // ones are left out, so a hidden template or link does not count as text.
        for (std::size_t i = 0; i < group->GetChildCount(); ++i) {
            engine::GameObject* child = group->GetChild(i)->GetGameObject();
            if (child->IsActiveSelf()) {
                texts.push_back(child->GetComponent<engine::Text>()->GetText());
            }
        }
        return texts;
    }
};

TEST_F(PopUpGDPRTest, ConfigureWritesTheParagraphsInOrderAndOffersNoThanksOnlyWhenAllowed) {
    struct Case {
        bool allowNoConsent;
        bool trackingRejected;
        const char* title;
        std::vector<std::string> texts;
    };
    // The first two rows differ in allowNoConsent alone: the texts stay the same while the
    // no-thanks button and footer come and go. Refused tracking changes the title and first body
    // and drops the last paragraph, leaving two texts instead of three.
    const Case cases[] = {
        {false, false, "GDPR.Title", {"GDPR.Body", "GDPR.Link", "GDPR.BodyAlt"}},
        {true, false, "GDPR.Title", {"GDPR.Body", "GDPR.Link", "GDPR.BodyAlt"}},
        {true, true, "GDPR.TitleNoTracking", {"GDPR.BodyNoTracking", "GDPR.Link"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title + std::string(c.allowNoConsent ? " allowed" : ""));
        Gdpr().allowNoConsent = c.allowNoConsent;
        idfa->rejected = c.trackingRejected;
        PopUpGDPR& popUp = Show();
        EXPECT_EQ(popUp.m_titleText->GetText(), c.title);
        EXPECT_EQ(TextGroup(popUp), c.texts);
        EXPECT_EQ(popUp.m_noThanksButton->IsActiveSelf(), c.allowNoConsent);
        EXPECT_EQ(popUp.m_footer->IsActiveSelf(), c.allowNoConsent);
        // The footer text is written even when the footer is hidden.
        EXPECT_EQ(popUp.m_footerText->GetText(), "GDPR.Footer");
        EXPECT_FALSE(popUp.m_revokeGroup->IsActiveSelf());
        // Closed and given time to finish, so the next row starts without an open pop-up.
        popUp.Close(false);
        Frames(40);
    }
}

TEST_F(PopUpGDPRTest, TheTickBoxGatesOk) {
    PopUpGDPR& popUp = Show();
    // Taken before the first tick, because ticking turns the text white and unticking has to bring
    // this colour back. The check that it is not white keeps the later comparisons meaningful.
    const engine::Color authored = popUp.m_okText->GetColor();
    EXPECT_NE(authored, engine::Color::White);
    EXPECT_FALSE(popUp.m_okButton->GetInteractable());
    EXPECT_FALSE(popUp.m_tick->IsActiveSelf());
    // Called directly, past the disabled button, to show that the handler itself refuses to save
    // without the tick.
    popUp.OnAgreePressed(true);
    EXPECT_FALSE(SavedAgreed(kVersion).has_value()) << "OK is not usable without the tick";

    popUp.OnTickPressed();
    EXPECT_TRUE(popUp.m_okButton->GetInteractable());
    EXPECT_TRUE(popUp.m_tick->IsActiveSelf());
    EXPECT_EQ(popUp.m_okText->GetColor(), engine::Color::White);
    popUp.OnTickPressed();
    EXPECT_FALSE(popUp.m_okButton->GetInteractable());
    EXPECT_EQ(popUp.m_okText->GetColor(), authored);
}

TEST_F(PopUpGDPRTest, AgreeingIsSavedAndUploadedAndShowsTheRevokeTextUntilClosed) {
    Gdpr().allowNoConsent = true;
    PopUpGDPR& popUp = Show();
    popUp.OnTickPressed();
    // Half a second passes between showing and agreeing, so the saved time proves to be that of
    // the answer and not of the opening.
    now += 500;
    popUp.OnAgreePressed(true);
    EXPECT_EQ(SavedAgreed(kVersion), true);
    EXPECT_EQ(SavedTime(kVersion), kStartTime + 500);
    EXPECT_THAT(Uploads(), ElementsAre(std::string(kVersion) + "=consented@" +
                                       std::to_string(kStartTime + 500)));
    // Paragraphs beyond the first are copies, and their removal needs a frame to take effect
    // before the group is read.
    Frames(1);
    EXPECT_THAT(TextGroup(popUp), ElementsAre("GDPR.Body", "GDPR.Link")) << "copies removed";
    EXPECT_EQ(popUp.m_revokeText->GetText(), "GDPR.AndroidRevokeConsent");
    EXPECT_TRUE(popUp.m_revokeGroup->IsActiveSelf());
    EXPECT_FALSE(popUp.m_acceptGroup->IsActiveSelf());
    EXPECT_FALSE(popUp.m_noThanksButton->IsActiveSelf());
    EXPECT_FALSE(popUp.m_footer->IsActiveSelf());
    // Long enough for a close to have finished, as below, so a count of one means that agreeing
    // did not start one.
    Frames(40);
    EXPECT_EQ(QvCore::UI::PopUpBase::NumPopupsActive(), 1) << "stays open";
    popUp.OnClosedPopUpPressed();
    Frames(40);
    EXPECT_EQ(QvCore::UI::PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpGDPRTest, NoThanksIsSavedAndUploadedAndCloses) {
    Gdpr().allowNoConsent = true;
    PopUpGDPR& popUp = Show();
    // Refusing needs no tick, unlike agreeing, and it closes the pop-up by itself.
    popUp.OnAgreePressed(false);
    EXPECT_EQ(SavedAgreed(kVersion), false);
    EXPECT_THAT(Uploads(),
                ElementsAre(std::string(kVersion) + "=refused@" + std::to_string(kStartTime)));
    Frames(40);
    EXPECT_EQ(QvCore::UI::PopUpBase::NumPopupsActive(), 0);
}

TEST_F(PopUpGDPRTest, TheLinkOpensThePrivacyPolicyOfTheSettings) {
    PopUpGDPR& popUp = Show();
    popUp.OnLinkPressed();
    EXPECT_TRUE(Opener().Opened().empty()) << "no link set";
    // The link is set after the pop-up was configured and still works, so it is read from the
    // settings at each press. While it is unset, a press opens nothing.
    Gdpr().privacyPolicyLink = kPrivacyLink;
    popUp.OnLinkPressed();
    EXPECT_THAT(Opener().Opened(), ElementsAre(kPrivacyLink));
}

}  // namespace
}  // namespace gdpr_test
