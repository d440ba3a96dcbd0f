/*
 * Gives compile-time names to text keys, so that a misspelt constant stops the build, whereas a
 * misspelt literal would only show up at run time. The struct holds no state and needs no
 * instance: its members are pointers to string literals, which last for the whole program. In a
 * key with a dot, the part before it groups the texts and the part after it tells them apart. The
 * values are keys and not display text, so they have to pass through a lookup such as
 * GetLocalisedString before the player sees them.
 */
#pragma once

namespace QvLocalisation::Localisation {

// The text keys the framework looks up; each constant is its key with "_" for ".".
struct LocalisationKeys {
    // Static constexpr members are implicitly inline from C++17 on, so this header can be included
    // in many source files without a separate definition.
    static constexpr const char* Android_Okay = "Android.Okay";
    static constexpr const char* Android_StoragePermissionTitle = "Android.StoragePermissionTitle";
    // For this group the part after the dot is the name of an Apple Info.plist entry, so its
    // spelling and capitals follow the platform and should not be tidied up.
    static constexpr const char* Apple_CFBundleDisplayName = "Apple.CFBundleDisplayName";
    static constexpr const char* Apple_CFBundleName = "Apple.CFBundleName";
    static constexpr const char* Apple_NSCalendarsUsageDescription =
        "Apple.NSCalendarsUsageDescription";
    static constexpr const char* Apple_NSLocationAlwaysUsageDescription =
        "Apple.NSLocationAlwaysUsageDescription";
    static constexpr const char* Apple_NSLocationWhenInUseUsageDescription =
        "Apple.NSLocationWhenInUseUsageDescription";
    static constexpr const char* Apple_NSPhotoLibraryUsageDescription =
        "Apple.NSPhotoLibraryUsageDescription";
    static constexpr const char* Cosmetic_MissOut = "Cosmetic.MissOut";
    static constexpr const char* CrossPromotion_PlayNow = "CrossPromotion.PlayNow";
    static constexpr const char* Feedback_EmailBody = "Feedback.EmailBody";
    // The recipient is a text key like the body and the subject, so code that uses it gets the
    // address from the localised texts and each language can have its own.
    static constexpr const char* Feedback_EmailRecipient = "Feedback.EmailRecipient";
    static constexpr const char* Feedback_EmailSubject = "Feedback.EmailSubject";
    static constexpr const char* ForceUpgrade_Body = "ForceUpgrade.Body";
    static constexpr const char* ForceUpgrade_Button = "ForceUpgrade.Button";
    static constexpr const char* ForceUpgrade_Title = "ForceUpgrade.Title";
    // The consent pop-up does not name these constants itself. Configure receives its keys in a
    // GDPRData, so the keys in that data decide which text appears.
    static constexpr const char* GDPR_AndroidRevokeConsent = "GDPR.AndroidRevokeConsent";
    // An Alt key is a separate entry. Nothing here links it to the plain key, so a missing Alt
    // text does not fall back to the plain one through this table.
    static constexpr const char* GDPR_AndroidRevokeConsentAlt = "GDPR.AndroidRevokeConsentAlt";
    static constexpr const char* GDPR_Body = "GDPR.Body";
    static constexpr const char* GDPR_BodyAlt = "GDPR.BodyAlt";
    // PopUpGDPR::Configure makes a choice of this kind: when tracking was refused it takes
    // bodyNoTrackingKey from its data, and otherwise bodyKey.
    static constexpr const char* GDPR_BodyNoTracking = "GDPR.BodyNoTracking";
    static constexpr const char* GDPR_Footer = "GDPR.Footer";
    static constexpr const char* GDPR_IAgree = "GDPR.IAgree";
    static constexpr const char* GDPR_IAgreeAlt = "GDPR.IAgreeAlt";
    static constexpr const char* GDPR_IosRevokeConsent = "GDPR.IosRevokeConsent";
    static constexpr const char* GDPR_IosRevokeConsentAlt = "GDPR.IosRevokeConsentAlt";
    // The iOS revoke text has this third form, while the Android one has just the plain and Alt
    // keys.
    static constexpr const char* GDPR_IosRevokeConsentNoTracking =
        "GDPR.IosRevokeConsentNoTracking";
    static constexpr const char* GDPR_LearnMoreTickBox = "GDPR.LearnMoreTickBox";
    static constexpr const char* GDPR_Link = "GDPR.Link";
    static constexpr const char* GDPR_NoThanks = "GDPR.NoThanks";
    static constexpr const char* GDPR_OK = "GDPR.OK";
    // These keys belong to the "GDPR." group, while "GDPROneTap." further down is a group of its
    // own. A search for one prefix does not find the other.
    static constexpr const char* GDPR_OneTapConfirm = "GDPR.OneTapConfirm";
    static constexpr const char* GDPR_OneTapDesc = "GDPR.OneTapDesc";
    static constexpr const char* GDPR_OneTapGDPRToggleDesc = "GDPR.OneTapGDPRToggleDesc";
    static constexpr const char* GDPR_OneTapLearnMore = "GDPR.OneTapLearnMore";
    static constexpr const char* GDPR_OneTapLearnMoreTitle = "GDPR.OneTapLearnMoreTitle";
    static constexpr const char* GDPR_OneTapLetsGoButton = "GDPR.OneTapLetsGoButton";
    static constexpr const char* GDPR_OneTapListItem1 = "GDPR.OneTapListItem1";
    static constexpr const char* GDPR_OneTapListItem2 = "GDPR.OneTapListItem2";
    // The numbering goes from 2 to 4, so a loop over 1 to 5 would ask for a key that has no
    // constant. The number is part of the key, and renumbering would break the match with the
    // stored texts.
    static constexpr const char* GDPR_OneTapListItem4 = "GDPR.OneTapListItem4";
    static constexpr const char* GDPR_OneTapListItem5 = "GDPR.OneTapListItem5";
    static constexpr const char* GDPR_OneTapMainBody1 = "GDPR.OneTapMainBody1";
    static constexpr const char* GDPR_OneTapMainBody2 = "GDPR.OneTapMainBody2";
    static constexpr const char* GDPR_OneTapNotAgreeDesc = "GDPR.OneTapNotAgreeDesc";
    static constexpr const char* GDPR_OneTapPolicyToggleDesc = "GDPR.OneTapPolicyToggleDesc";
    static constexpr const char* GDPR_OneTapTitle = "GDPR.OneTapTitle";
    static constexpr const char* GDPR_PrivacyConfirm = "GDPR.PrivacyConfirm";
    static constexpr const char* GDPR_PrivacyTickBox = "GDPR.PrivacyTickBox";
    static constexpr const char* GDPR_SelectAcceptCheck = "GDPR.SelectAcceptCheck";
    static constexpr const char* GDPR_Title = "GDPR.Title";
    static constexpr const char* GDPR_TitleAlt = "GDPR.TitleAlt";
    static constexpr const char* GDPR_TitleNoTracking = "GDPR.TitleNoTracking";
    static constexpr const char* GDPROneTap_AreYouSureFixSettingsButton =
        "GDPROneTap.AreYouSureFixSettingsButton";
    // Stage 1 and stage 2 have the same five endings: ChangeAnyTime, Desc, ListItem1, ListItem2
    // and Title. Code that handles both stages can treat them alike, but a text added to one stage
    // needs its partner in the other to keep that so.
    static constexpr const char* GDPROneTap_AreYouSureStage1ChangeAnyTime =
        "GDPROneTap.AreYouSureStage1ChangeAnyTime";
    static constexpr const char* GDPROneTap_AreYouSureStage1Desc =
        "GDPROneTap.AreYouSureStage1Desc";
    static constexpr const char* GDPROneTap_AreYouSureStage1ListItem1 =
        "GDPROneTap.AreYouSureStage1ListItem1";
    static constexpr const char* GDPROneTap_AreYouSureStage1ListItem2 =
        "GDPROneTap.AreYouSureStage1ListItem2";
    static constexpr const char* GDPROneTap_AreYouSureStage1Title =
        "GDPROneTap.AreYouSureStage1Title";
    static constexpr const char* GDPROneTap_AreYouSureStage2ChangeAnyTime =
        "GDPROneTap.AreYouSureStage2ChangeAnyTime";
    static constexpr const char* GDPROneTap_AreYouSureStage2Desc =
        "GDPROneTap.AreYouSureStage2Desc";
    static constexpr const char* GDPROneTap_AreYouSureStage2ListItem1 =
        "GDPROneTap.AreYouSureStage2ListItem1";
    static constexpr const char* GDPROneTap_AreYouSureStage2ListItem2 =
        "GDPROneTap.AreYouSureStage2ListItem2";
    static constexpr const char* GDPROneTap_AreYouSureStage2Title =
        "GDPROneTap.AreYouSureStage2Title";
    // Has no stage number, like AreYouSureFixSettingsButton above, so there is one text whatever
    // the stage.
    static constexpr const char* GDPROneTap_AreYouSureUnderstand =
        "GDPROneTap.AreYouSureUnderstand";
    static constexpr const char* GDPROneTap_InfoSettingsBackButton =
        "GDPROneTap.InfoSettingsBackButton";
    static constexpr const char* GDPROneTap_InfoSettingsPrivacyPolicy =
        "GDPROneTap.InfoSettingsPrivacyPolicy";
    static constexpr const char* GDPROneTap_InfoSettingsSaveButton =
        "GDPROneTap.InfoSettingsSaveButton";
    static constexpr const char* GDPROneTap_InfoSettingsTitle = "GDPROneTap.InfoSettingsTitle";
    static constexpr const char* GDPROneTap_InfoSettingsToggle = "GDPROneTap.InfoSettingsToggle";
    static constexpr const char* GDPROneTap_PrivacySettingsButton =
        "GDPROneTap.PrivacySettingsButton";
    static constexpr const char* GDPROneTap_SupportButton = "GDPROneTap.SupportButton";
    static constexpr const char* GDPRReminder_PrivacyButton = "GDPRReminder.PrivacyButton";
    static constexpr const char* GDPRReminder_Title = "GDPRReminder.Title";
    static constexpr const char* Generic_CollectButton = "Generic.CollectButton";
    static constexpr const char* Generic_DoubleButton = "Generic.DoubleButton";
    static constexpr const char* Generic_GameName = "Generic.GameName";
    static constexpr const char* Generic_TripleButton = "Generic.TripleButton";
    // QvIDFAPopUp::Start looks up Accept, Description, DontAllowButton and Title with its own
    // string literals. If one of these keys is renamed, the literal there has to change too, and
    // the compiler will not point it out.
    static constexpr const char* IDFA_Accept = "IDFA.Accept";
    static constexpr const char* IDFA_Description = "IDFA.Description";
    static constexpr const char* IDFA_DontAllowButton = "IDFA.DontAllowButton";
    // Another Info.plist name, but kept under "IDFA." and not under "Apple." with the rest.
    static constexpr const char* IDFA_NSUserTrackingUsageDescription =
        "IDFA.NSUserTrackingUsageDescription";
    static constexpr const char* IDFA_Title = "IDFA.Title";
    // The one key without a dot, so the constant and its value are the same. Code that splits keys
    // at the dot must allow for finding none.
    static constexpr const char* IDFAstrings = "IDFAstrings";
    static constexpr const char* LoadingScreen_Loading = "LoadingScreen.Loading";
    static constexpr const char* PopUpForceConnection_Okay = "PopUpForceConnection.Okay";
    static constexpr const char* PopUpForceConnection_Title = "PopUpForceConnection.Title";
    static constexpr const char* PopUpSettings_PrivacyPolicy = "PopUpSettings.PrivacyPolicy";
    static constexpr const char* PopUpSettings_Title = "PopUpSettings.Title";
    // From here two groups are spelt "Popup", while the two before them use "PopUp". The strings
    // differ in case, so copy the spelling exactly when writing a key by hand.
    static constexpr const char* PopupClearInterstitial_Title = "PopupClearInterstitial.Title";
    static constexpr const char* PopupNoConnection_NoAdToShow = "PopupNoConnection.NoAdToShow";
    static constexpr const char* PopupNoConnection_NoConnection = "PopupNoConnection.NoConnection";
    static constexpr const char* PopupNoConnection_Okay = "PopupNoConnection.Okay";
    // Bodies and titles both run from 1 to 5, so a chosen number such as 3 has both Body3 and
    // Title3. They are separate constants and not an array, so choosing by number takes a switch
    // or a key built as text. A sixth message needs a constant in both runs.
    static constexpr const char* PushMessage_Body1 = "PushMessage.Body1";
    static constexpr const char* PushMessage_Body2 = "PushMessage.Body2";
    static constexpr const char* PushMessage_Body3 = "PushMessage.Body3";
    static constexpr const char* PushMessage_Body4 = "PushMessage.Body4";
    static constexpr const char* PushMessage_Body5 = "PushMessage.Body5";
    static constexpr const char* PushMessage_Title1 = "PushMessage.Title1";
    static constexpr const char* PushMessage_Title2 = "PushMessage.Title2";
    static constexpr const char* PushMessage_Title3 = "PushMessage.Title3";
    static constexpr const char* PushMessage_Title4 = "PushMessage.Title4";
    static constexpr const char* PushMessage_Title5 = "PushMessage.Title5";
    static constexpr const char* RatingWidget_Feedback = "RatingWidget.Feedback";
    // The high rating has two texts, with and without a prize, while the low rating has one.
    static constexpr const char* RatingWidget_HighNoPrize = "RatingWidget.HighNoPrize";
    static constexpr const char* RatingWidget_HighPrize = "RatingWidget.HighPrize";
    static constexpr const char* RatingWidget_Low = "RatingWidget.Low";
    static constexpr const char* RatingWidget_PleaseRate = "RatingWidget.PleaseRate";
    static constexpr const char* RatingWidget_Rate = "RatingWidget.Rate";
    static constexpr const char* RatingWidget_Title = "RatingWidget.Title";
    // The same three endings as the "Feedback." group, but different keys, so changing a text in
    // one group leaves the other as it was.
    static constexpr const char* SettingsScreen_EmailBody = "SettingsScreen.EmailBody";
    static constexpr const char* SettingsScreen_EmailRecipient = "SettingsScreen.EmailRecipient";
    static constexpr const char* SettingsScreen_EmailSubject = "SettingsScreen.EmailSubject";
};

}  // namespace QvLocalisation::Localisation
