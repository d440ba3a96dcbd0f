/*
 * Compares what the Android device settings report with the language tag, keyboards and
 * permissions that the desktop plug-ins supply, and pins the fixed answers of the platform-neutral
 * base class. A test installs plug-ins with chosen options and then creates a settings object that
 * reads from them. The order matters for keyboards, because a settings object keeps the first list
 * it has read.
 */
#include "core/device/DeviceSettings.h"

#include "core/device/AndroidDeviceSettings.h"
#include "core/device/DeviceServicesFixture.h"
#include "engine/device/SystemLanguage.h"

namespace {

using core_test::DeviceServicesTest;
using QvCore::Device::AndroidDeviceSettings;
using QvCore::Device::DeviceSettings;
using QvCore::Device::InstalledKeyboard;

// Each raise of RecievedCountryCode, while it lives.
struct CountryCodes {
    // The handler captures this, so the object has to stay where it was built; a copy or a move
    // would leave the handler writing to the old one.
    CountryCodes()
        : subscription(DeviceSettings::RecievedCountryCode(),
                       DeviceSettings::RecievedCountryCode().Subscribe(
                           [this](const std::string& code) { codes.push_back(code); })) {}
    // Has to stay above the subscription: members are destroyed in reverse order, so the handler
    // goes before the list it fills.
    std::vector<std::string> codes;
    QvCore::Events::ScopedSubscription subscription;
};

TEST_F(DeviceServicesTest, TheDeviceLanguageTagGivesTheLanguageCode) {
    // A script subtag wins over the region, so "sr-Latn-RS" becomes "sr_Latn". Chinese without a
    // script counts as simplified, even for "zh-TW". Otherwise language and region are joined by
    // an underscore, and a lone language stays as it is.
    const std::pair<const char*, const char*> cases[] = {
        {"zh-Hant-TW", "zh_Hant"},
        {"zh-Hant", "zh_Hant"},
        {"zh-CN", "zh_Hans"},
        {"zh-TW", "zh_Hans"},
        {"zh-Hans-CN", "zh_Hans"},
        {"zh", "zh_Hans"},
        {"en-GB", "en_GB"},
        {"pt-BR", "pt_BR"},
        {"sr-Latn-RS", "sr_Latn"},
        {"fr", "fr"},
        {"en", "en"},
    };
    for (const auto& [tag, code] : cases) {
        InstallPlugins({.languageTag = tag});
        EXPECT_EQ(AndroidDeviceSettings().GetLanguageCode(), code) << tag;
    }
}

TEST_F(DeviceServicesTest, TheDesktopLocaleReachesTheLanguageCodeThroughThePlugin) {
    // The encoding after the dot and the modifier after the @ are dropped, and "C" and "POSIX",
    // which name no language, become "en". "zh_TW.UTF-8" carries no script, so it ends as
    // "zh_Hans" by the rule for tags.
    const std::pair<const char*, const char*> cases[] = {
        {"en_GB.UTF-8", "en_GB"},
        {"pt_BR.UTF-8", "pt_BR"},
        {"zh_TW.UTF-8", "zh_Hans"},
        {"de_DE@euro", "de_DE"},
        {"C", "en"},
        {"POSIX", "en"},
    };
    for (const auto& [locale, code] : cases) {
        InstallPlugins({.languageTag = engine::LanguageTagFromLocale(locale)});
        EXPECT_EQ(AndroidDeviceSettings().GetLanguageCode(), code) << locale;
    }
}

TEST_F(DeviceServicesTest, TheRegionAndTheProductLocaleComeFromTheDeviceLanguage) {
    AndroidDeviceSettings settings;
    EXPECT_EQ(settings.GetRegion(), "GB");

    // Has to exist before the request, because the event is raised within the call and no frame
    // follows.
    CountryCodes heard;
    settings.RequestProductLocale("com.example.product");
    EXPECT_EQ(heard.codes, std::vector<std::string>{"GB"});

    // A tag without a region gives an empty region, not a default one.
    InstallPlugins({.languageTag = "fr"});
    EXPECT_EQ(AndroidDeviceSettings().GetRegion(), "");
}

TEST_F(DeviceServicesTest, KeyboardsWithoutAKnownCultureAreSkippedAndTheListIsKept) {
    InstallPlugins(
        {.keyboardTags = std::vector<std::string>{"en-GB", "", "xx-YY", "fr", "zh-Hant-TW"}});
    AndroidDeviceSettings settings;
    // The empty tag and "xx-YY" drop out, and the others keep their order. Unlike a language code,
    // a keyboard keeps its region after the script: "zh_Hant_TW", not "zh_Hant".
    const std::vector<InstalledKeyboard> expected{
        {"en_GB", "English"}, {"fr", "French"}, {"zh_Hant_TW", "Chinese (Traditional)"}};
    EXPECT_EQ(settings.GetKeyboards(), expected);

    InstallPlugins({.keyboardTags = std::vector<std::string>{"de-DE"}});
    // The old object still gives its first list although the plug-ins have changed; only a new
    // object sees the German keyboard.
    EXPECT_EQ(settings.GetKeyboards(), expected);
    EXPECT_EQ(AndroidDeviceSettings().GetKeyboards(),
              (std::vector<InstalledKeyboard>{{"de_DE", "German"}}));
}

TEST_F(DeviceServicesTest, TheStoragePermissionIsMissingUntilRequested) {
    AndroidDeviceSettings settings;
    EXPECT_FALSE(settings.HasStoragePermission());
    settings.RequestStoragePermision("Storage", "We keep your photos.", "OK");
    // The desktop grants the request at once, so no frame is needed in between.
    EXPECT_TRUE(settings.HasStoragePermission());
    EXPECT_EQ(device.GetPermissions().RequestCount("android.permission.WRITE_EXTERNAL_STORAGE"), 1);
}

TEST(DeviceSettingsTest, ThePlatformNeutralAnswersAreFixed) {
    // The base class is used without the fixture, so these answers must not need an engine or
    // plug-ins.
    DeviceSettings settings;
    EXPECT_EQ(settings.GetLanguageCode(), "en_GB");
    EXPECT_EQ(settings.GetRegion(), "");
    EXPECT_FALSE(settings.HasStoragePermission());
    EXPECT_FALSE(settings.IsHardIDFAAvailable());
    EXPECT_FALSE(settings.IsSoftIDFAAvailable());
    EXPECT_EQ(settings.GetKeyboards(), (std::vector<InstalledKeyboard>{{"en_GB", "English"}}));

    CountryCodes heard;
    settings.RequestProductLocale("com.example.product");
    // The product locale is "GB" here although GetRegion() is empty, so the one is not derived
    // from the other.
    EXPECT_EQ(heard.codes, std::vector<std::string>{"GB"});
}

}  // namespace
