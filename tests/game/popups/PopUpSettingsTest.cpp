/*
 * Opens the settings pop-up through its button, calls its press handlers and checks what reaches
 * the services behind them. Texts, server, haptics, audio and core UI are simple test services
 * registered with the umbrella, while the engine gets a scripted network state and a link opener
 * that records what it is given. The constructor prepares all this before Open creates the pop-up.
 * Tests then read the service fields, the switch animations, the last sound and the recorded
 * links. The umbrella and the privacy link source outlive a single test, so TearDown clears them.
 */
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "services/localisation/LocalisationTypes.h"

#include "core/facade/Umbrella.h"
#include "core/services/CoreServices.h"
#include "core/services/ServerServices.h"
#include "core/ui/CoreUiTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/device/DeviceSystem.h"
#include "engine/device/Reachability.h"
#include "engine/net/NetSystem.h"
#include "engine/net/UrlOpener.h"
#include "engine/object/GameObject.h"
#include "engine/object/Objects.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "game/popups/PopUpSettings.h"
#include "game/popups/PopupsTypes.h"
#include "services/audio/AudioSoundList.h"
#include "support/AudioRecorder.h"
#include "support/EngineTest.h"
#include "support/PopUpCanvas.h"

namespace {

using QvUserInterface::PopUpSettings;

// The game's texts as the localisation files give them.
struct SettingsTexts final : QvCore::Services::ITextManager {
    // The {0} in the subject is filled with the game's name and the one in the body with the
    // player id.
    std::map<std::string, std::string> texts{
        {"SettingsScreen.EmailRecipient", "support@crateloft.example"},
        {"SettingsScreen.EmailSubject", "{0} feedback"},
        {"Generic.GameName", "Crate Loft"},
        {"SettingsScreen.EmailBody", "Player ID: {0}\nThanks!"}};
    // A key that is not in the map gives an empty text, because operator[] adds an empty entry for
    // it.
    std::string Get(const std::string& key) override { return texts[key]; }
    void SetCurrentLanguage(const std::string&) override {}
};

// Only the player id carries data; the other members just complete the interface with empty or
// false answers.
struct SettingsServer final : QvCore::Services::IServer {
    std::string QueueRequest(std::shared_ptr<QvServer::Server::Request>, const std::string&,
                             QvCore::Services::ServerErrorCallback,
                             QvCore::Services::ServerReplyCallback,
                             QvCore::Services::ServerReplyCallback, std::int64_t, float) override {
        return {};
    }
    void WriteOutCache(bool) override {}
    // The space and the plus both need escaping in a mail link: this id must arrive as p%2042%2b7.
    std::string GetPlayerID() override { return "p 42+7"; }
    std::string GetInstallID() override { return {}; }
    std::string GetGameEditionID() override { return {}; }
    bool IsCurrentEnvironmentLive() override { return false; }
    void DoOnApplicationPause(bool) override {}
    void DoOnApplicationQuit() override {}
};

// Both a component and a service: the umbrella takes haptics as a plain pointer, so a game object
// owns this one.
class SettingsHaptics final : public engine::Behaviour, public QvCore::Services::IHapticsManager {
    ENGINE_COMPONENT(SettingsHaptics, "Tests.SettingsHaptics")
public:
    void Trigger(QvCore::Services::HapticType) override {}
    void TriggerBurst(int, float, QvCore::Services::HapticType, bool,
                      std::function<void()>) override {}
    bool GetSupported() override { return supported; }
    bool GetEnabled() override { return enabled; }
    void SetEnabled(bool value) override { enabled = value; }
    // The two flags are independent, so a test can have haptics that are enabled but not
    // supported. Tests set them before Open, since the pop-up shows its rows and switches from
    // them while opening.
    bool supported = true;
    bool enabled = true;
};

// The audio service with the framework's sound list.
struct SettingsAudio final : testing_support::AudioRecorder {
    // Hands out the address of the member, which lets tests identify a played clip by comparing
    // pointers.
    QvAudio::AudioSoundList* GetAudioSoundList() override { return &sounds; }
    QvAudio::AudioSoundList sounds;
};

class PopUpSettingsTest : public testing_support::EngineTest {
protected:
    PopUpSettingsTest() {
        auto reachability = std::make_unique<engine::ScriptedReachability>();
        // Taken before the move: the device system owns the object afterwards, and tests change
        // the network state through this pointer.
        m_reachability = reachability.get();
        GetEngine().AddSystem<engine::DeviceSystem>(engine::DetectDesktopDeviceInfo(),
                                                    std::move(reachability));
        GetEngine().AddSystem<engine::NetSystem>(nullptr,
                                                 std::make_unique<engine::RecordingUrlOpener>());
        GetEngine().AddSystem<engine::UiSystem>();
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::UI::RegisterCoreUiTypes(types);
        RegisterPopupsTypes(types);
        QvLocalisation::Localisation::RegisterLocalisationTypes(types);
        // These tests use the game's own resources, not a temp folder, so the pop-up's real
        // template is loaded. The row names used below must match the ones in it.
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());

        QvCore::Umbrella::Reset();
        m_audio = std::make_shared<SettingsAudio>();
        QvCore::Umbrella::InitialiseAudioUmbrella(m_audio);
        m_haptics = engine::GameObject::Create("Haptics")->AddComponent<SettingsHaptics>();
        QvCore::Umbrella::InitialiseHapticsUmbrella(m_haptics);
        QvCore::Umbrella::InitialiseLocalisationUmbrella(std::make_shared<SettingsTexts>());
        QvCore::Umbrella::InitialiseServerUmbrella(std::make_shared<SettingsServer>(), nullptr,
                                                   nullptr);
        m_coreUI = std::make_shared<testing_support::PopUpCanvas>();
        QvCore::Umbrella::InitialiseCoreUmbrella(nullptr, nullptr, {}, nullptr, m_coreUI, nullptr,
                                                 nullptr, {}, nullptr);
        // The umbrella shares ownership of m_coreUI, so a canvas set after the registration is
        // seen there too. It has to be in place before Open.
        m_coreUI->canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
    }

    void TearDown() override {
        // A source can refer to a local variable of the test body, as the privacy test's does, so
        // it is dropped first, before the rest of the teardown runs.
        PopUpSettings::SetPrivacyPolicyLinkSource({});
        EngineTest::TearDown();
        QvCore::Umbrella::Reset();
    }

    PopUpSettings* Open() {
        engine::GameObject* host = engine::GameObject::Create("Page");
        host->AddComponent<QvUserInterface::SettingsButton>()->OnPress();
        Frames(2);
        PopUpSettings* popup = engine::FindObjectOfType<PopUpSettings>();
        EXPECT_NE(popup, nullptr);
        // Forgets the sounds of opening, so LastSound reports only what the test's own presses
        // play.
        m_audio->played.clear();
        return popup;
    }
    // A part of the open pop-up, shown or hidden.
    static engine::GameObject* Part(const std::string& path) {
        // Gives null when no pop-up is open or the path does not exist.
        const PopUpSettings* popup = engine::FindObjectOfType<PopUpSettings>();
        engine::Transform* part = popup ? popup->GetTransform()->Find(path) : nullptr;
        return part ? part->GetGameObject() : nullptr;
    }
    // Needs an open pop-up and an existing row: "SoundRow" leads to "Panel/SoundRow/Toggle".
    static QvCore::UI::UIAnimator* Toggle(const char* row) {
        return Part(std::string("Panel/") + row + "/Toggle")
            ->GetComponent<QvCore::UI::UIAnimator>();
    }
    // Null when nothing has been played since Open, so a silent press fails a comparison with a
    // clip.
    const QvAudio::AudioClipReference* LastSound() const {
        return m_audio->played.empty() ? nullptr : m_audio->played.back().clip;
    }
    const std::vector<std::string>& Opened() {
        // The cast holds because the constructor gives the net system a RecordingUrlOpener; the
        // two must change together.
        return static_cast<engine::RecordingUrlOpener&>(
                   engine::NetSystem::Current()->GetUrlOpener())
            .Opened();
    }

    engine::ScriptedReachability* m_reachability = nullptr;
    std::shared_ptr<SettingsAudio> m_audio;
    SettingsHaptics* m_haptics = nullptr;
    std::shared_ptr<testing_support::PopUpCanvas> m_coreUI;
};

TEST_F(PopUpSettingsTest, OpeningShowsTheSwitchesAsTheServicesHoldThem) {
    // Sound and haptics are set to opposite values in both rounds, so a switch that read the other
    // service would fail each time.
    for (const bool soundOn : {true, false}) {
        SCOPED_TRACE(soundOn);
        m_audio->sfx = soundOn;
        m_haptics->enabled = !soundOn;
        PopUpSettings* popup = Open();
        // On opening, a switch must already rest at on or off. The slide animations are expected
        // only after a press.
        const auto state = [](bool on) {
            return on ? PopUpSettings::ANIM_ON : PopUpSettings::ANIM_OFF;
        };
        EXPECT_EQ(Toggle("SoundRow")->GetCurrentAnim(), state(soundOn));
        EXPECT_EQ(Toggle("HapticsRow")->GetCurrentAnim(), state(!soundOn));
        EXPECT_TRUE(Part("Panel/HapticsRow")->IsActiveSelf());
        popup->Close(false);
        // Gives the pop-up time to go. Open looks for any PopUpSettings, so one left over could be
        // mistaken for the next round's.
        Frames(30);
    }
}

TEST_F(PopUpSettingsTest, WithoutHapticsTheirRowIsHiddenAndItsSwitchPlaysNothing) {
    m_haptics->supported = false;
    // Left enabled so that a switch which looked at this flag alone would play ANIM_ON and fail
    // the check below.
    m_haptics->enabled = true;
    Open();
    EXPECT_FALSE(Part("Panel/HapticsRow")->IsActiveSelf());
    EXPECT_NE(Toggle("HapticsRow")->GetCurrentAnim(), PopUpSettings::ANIM_ON);
    EXPECT_EQ(Toggle("SoundRow")->GetCurrentAnim(), PopUpSettings::ANIM_ON);
}

TEST_F(PopUpSettingsTest, PressingASwitchTwiceReturnsItToWhereItStarted) {
    // Pairs each row with its handler as a member pointer, so both switches go through the same
    // steps.
    struct Case {
        const char* row;
        void (PopUpSettings::*press)();
    };
    for (const Case c : {Case{"SoundRow", &PopUpSettings::OnSoundTogglePressed},
                         Case{"HapticsRow", &PopUpSettings::OnHapticTogglePressed}}) {
        SCOPED_TRACE(c.row);
        // Both rounds share the services, so each starts again with everything on.
        m_audio->sfx = true;
        m_haptics->enabled = true;
        PopUpSettings* popup = Open();
        const auto value = [&] {
            // Compared as a string, since comparing two char pointers would compare addresses. The
            // field is read anew at each call, so the lambda gives the state after the latest
            // press.
            return std::string(c.row) == "SoundRow" ? m_audio->sfx : m_haptics->enabled;
        };
        const auto& sounds = m_audio->sounds;

        (popup->*c.press)();
        Frames(1);
        // Starting from on, the first press stores off, slides the switch and plays the negative
        // sound. The second press turns all three round.
        EXPECT_FALSE(value());
        EXPECT_EQ(Toggle(c.row)->GetCurrentAnim(), PopUpSettings::ANIM_SLIDEOFF);
        EXPECT_EQ(LastSound(), &sounds.ButtonNegative);

        (popup->*c.press)();
        Frames(1);
        EXPECT_TRUE(value());
        EXPECT_EQ(Toggle(c.row)->GetCurrentAnim(), PopUpSettings::ANIM_SLIDEON);
        EXPECT_EQ(LastSound(), &sounds.ButtonPositive);
        EXPECT_TRUE(m_audio->music) << "the sound switch is for effects only";

        popup->OnClosePressed();
        Frames(30);
        // Confirms that the close button removed the pop-up, which the next round's Open also
        // relies on.
        EXPECT_EQ(engine::FindObjectOfType<PopUpSettings>(), nullptr);
    }
}

TEST_F(PopUpSettingsTest, TheFeedbackMailCarriesTheEscapedSubjectAndPlayerId) {
    PopUpSettings* popup = Open();
    popup->OnEmailPressed();
    ASSERT_EQ(Opened().size(), 1u);
    // "{0} feedback" becomes "Crate Loft feedback" and the body "Player ID: p 42+7", a line break
    // and "Thanks!". Escaping then turns each space into %20, the colon into %3a, the plus into
    // %2b, the line break into %0a and the exclamation mark into %21. The hex digits are lower
    // case, and the @ of the recipient stays as it is.
    EXPECT_EQ(Opened()[0],
              "mailto:support@crateloft.example?subject=Crate%20Loft%20feedback"
              "&body=Player%20ID%3a%20p%2042%2b7%0aThanks%21");
    EXPECT_EQ(Opened()[0].find('+'), std::string::npos) << "spaces are %20, never +";
    EXPECT_EQ(LastSound(), &m_audio->sounds.ButtonPositive);
    EXPECT_EQ(m_coreUI->infoPopUps, 0);
}

TEST_F(PopUpSettingsTest, OfflineTheFeedbackButtonShowsTheInformationPopUpAndNoMail) {
    // Opening the pop-up must still work without a connection; it is the mail press that depends
    // on the network.
    m_reachability->Set(engine::NetworkReachability::NotReachable);
    PopUpSettings* popup = Open();
    popup->OnEmailPressed();
    EXPECT_TRUE(Opened().empty());
    EXPECT_EQ(m_coreUI->infoPopUps, 1);
    EXPECT_EQ(LastSound(), &m_audio->sounds.ButtonNegative);
}

TEST_F(PopUpSettingsTest, ThePrivacyButtonOpensTheRemoteHttpsLinkAndNothingWithoutOne) {
    PopUpSettings* popup = Open();
    popup->OnPrivacyPolicyPressed();
    EXPECT_TRUE(Opened().empty()) << "no source: no link";

    std::string link;
    // The lambda refers to `link` itself, so each press sees the value of that moment: first
    // empty, then a script link, then an https one.
    PopUpSettings::SetPrivacyPolicyLinkSource([&link] { return link; });
    popup->OnPrivacyPolicyPressed();
    link = "javascript:alert(1)";
    popup->OnPrivacyPolicyPressed();
    link = "https://crateloft.example/privacy";
    popup->OnPrivacyPolicyPressed();
    // Four presses leave a single entry. The missing source, the empty text and the script link
    // open nothing, and they do not stop the later https link from opening.
    EXPECT_EQ(Opened(), (std::vector<std::string>{"https://crateloft.example/privacy"}));
}

}  // namespace
