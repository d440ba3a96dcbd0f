/*
 * Supplies the rating tests with a whole set of in-memory services and an engine set up to show
 * the authored prompt. The constructor registers types, adds the engine systems, creates canvas
 * and hook, and installs the services in Umbrella, leaving settings and play count so that the
 * prompt may be shown. Tests then change the shared service objects directly, act through Show or
 * a manager, and read the results back from what the services recorded. TearDown puts back the
 * process-wide parts, namely the installed pop-up analytics and the resource root.
 */
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/facade/Umbrella.h"
#include "core/startup/CoreTypes.h"
#include "core/ui/PopUpReporting.h"
#include "engine/content/EngineTypes.h"
#include "engine/device/DeviceSystem.h"
#include "engine/device/Reachability.h"
#include "engine/net/NetSystem.h"
#include "engine/net/UrlOpener.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/resource/Resources.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"
#include "services/QueueingServer.h"
#include "services/analytics/OpenSchema.h"
#include "services/audio/AudioSoundList.h"
#include "services/localisation/LocalisationTypes.h"
#include "services/rating/RatePopUp.h"
#include "services/rating/RatingInterface.h"
#include "services/rating/RatingTypes.h"
#include "services/rating/RatingsManager.h"
#include "settings/GameSettings.h"
#include "support/AudioRecorder.h"
#include "support/PopUpCanvas.h"
#include "support/UseCounts.h"

namespace rating_test {

// The hook and Show both use this path, so the tests of the manager and of the prompt run on the
// same template.
inline constexpr const char* kTemplatePath = "Prefabs/Popups/RatePopUp";
inline constexpr const char* kStoreLink = "market://details?id=com.crateloft.game";

// Texts from a small table; any other key reads as itself.
struct RatingTexts final : QvCore::Services::ITextManager {
    // The {0} places are filled by the caller: "Enjoying {0}?" with the game name gives "Enjoying
    // Crate Loft?". The line break in the mail body is there to be escaped.
    std::map<std::string, std::string> texts{
        {"RatingWidget.Title", "Enjoying {0}?"},
        {"Generic.GameName", "Crate Loft"},
        {"Feedback.EmailRecipient", "support@crateloft.example"},
        {"Feedback.EmailSubject", "{0} feedback"},
        {"Feedback.EmailBody", "Tell us more\nPlayer ID: {0}"}};
    std::string Get(const std::string& key) override {
        const auto found = texts.find(key);
        return found == texts.end() ? key : found->second;
    }
    void SetCurrentLanguage(const std::string&) override {}
};

struct RatingSettingsDocument final : QvCore::Services::IGameSettingsManager {
    // Reads the member on every call, so a test may swap the document, or set it to null, after
    // the services were installed.
    std::shared_ptr<QvGameSettings::GameSettings::GameSettings> GetGameSettings() override {
        return document;
    }
    void DoOnApplicationPause(bool) override {}
    std::shared_ptr<QvGameSettings::GameSettings::GameSettings> document =
        std::make_shared<QvGameSettings::GameSettings::GameSettings>();
};

// The audio service with the framework's sound list.
struct RatingAudio final : testing_support::AudioRecorder {
    // Gives the address of its own member, so a test can recognise a played clip by comparing
    // pointers.
    QvAudio::AudioSoundList* GetAudioSoundList() override { return &sounds; }
    QvAudio::AudioSoundList sounds;
};

// Pop-up events as the close types they were given ("" while none), by key.
struct RatingPopUpEvents final : QvCore::UI::IPopUpAnalytics {
    struct Event final : QvCore::Services::OpenSchema {
        explicit Event(std::string type) : OpenSchema("player_popup"), popupType(std::move(type)) {}
        std::string GetUniqueKeyForJoin() const override { return popupType; }
        std::string popupType;
        std::string closeType;
        bool closed = false;
    };
    // The key is the index in the list: the first event gets 0, the next 1. Events are never
    // removed, so a key stays valid for the whole test.
    int OpenEvent(const std::string& popupType) override {
        events.push_back(std::make_shared<Event>(popupType));
        return static_cast<int>(events.size()) - 1;
    }
    // An unknown key makes at() throw, which fails the test instead of passing unnoticed.
    std::shared_ptr<QvCore::Services::OpenSchema> JoinEvent(int key, const std::string&) override {
        return events.at(static_cast<std::size_t>(key));
    }
    void SetCloseTypeUnlessSet(QvCore::Services::OpenSchema& event,
                               const std::string& closeType) override {
        // The cast holds because JoinEvent hands out only objects that OpenEvent made as Event.
        auto& popupEvent = static_cast<Event&>(event);
        // The first close type wins. A prompt closed as "not now" keeps that even if a general
        // type is given later in the closing.
        if (popupEvent.closeType.empty()) {
            popupEvent.closeType = closeType;
        }
    }
    void CloseEvent(int key) override { events.at(static_cast<std::size_t>(key))->closed = true; }

    std::vector<std::shared_ptr<Event>> events;
};

// The rating prompt's services: save values in memory, use counts, remote settings (enabled,
// two plays wanted), texts, a canvas, the button sounds, a scripted reachability, a recording
// URL opener, a server client with a player id, pop-up events, and the start-up object's
// rating hook naming the authored template.
class RatingTest : public core_test::CoreTest {
protected:
    // The old root is read in the initialiser list, before the body replaces it, so that TearDown
    // can restore it.
    RatingTest() : m_previousRoot(engine::Resources::GetRootFolder()) {
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::RegisterCoreTypes(types);
        QvLocalisation::Localisation::RegisterLocalisationTypes(types);
        QvRating::Rating::RegisterRatingTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        auto scriptedReachability = std::make_unique<engine::ScriptedReachability>();
        // The raw pointer is taken before ownership moves into the device system. It may be used
        // only while that system exists.
        reachability = scriptedReachability.get();
        GetEngine().AddSystem<engine::DeviceSystem>(engine::DetectDesktopDeviceInfo(),
                                                    std::move(scriptedReachability));
        GetEngine().AddSystem<engine::NetSystem>(nullptr,
                                                 std::make_unique<engine::RecordingUrlOpener>());
        GetEngine().AddSystem<engine::UiSystem>();

        // The prompt needs a canvas to appear on. Tests that want none set this field to null for
        // a while.
        coreUI->canvas = engine::GameObject::Create("Canvas")->AddComponent<engine::Canvas>();
        hook = engine::GameObject::Create("Startup")
                   ->AddComponent<QvRating::Rating::RatingInterface>();
        hook->m_prefabRatingPopUp = engine::AssetRef<engine::GameObject>(kTemplatePath);
        // The services are passed as shared pointers that the fixture keeps as well, so what a
        // test changes in them later is what the code under test sees.
        QvCore::Umbrella::InitialiseCoreUmbrella(saveData, useCounts, {}, nullptr, coreUI, nullptr,
                                                 nullptr, {}, nullptr);
        QvCore::Umbrella::InitialiseGameSettingsUmbrella(settings);
        QvCore::Umbrella::InitialiseLocalisationUmbrella(texts);
        QvCore::Umbrella::InitialiseAudioUmbrella(audio);
        QvCore::Umbrella::InitialiseServerUmbrella(server, nullptr, nullptr);
        QvCore::UI::PopUpReporting::InstallAnalytics(popUpEvents);
        // These three lines make the default state one in which the prompt may appear: enabled,
        // two plays wanted and two played. A test changes just the condition it is about.
        Ratings().enabled = true;
        Ratings().showAfterXGames = 2;
        useCounts->plays = 2;
    }

    void TearDown() override {
        // The base class goes first, while analytics and resource root are still in place for
        // whatever it takes down. Both are process-wide and would otherwise reach into the next
        // test.
        CoreTest::TearDown();
        QvCore::UI::PopUpReporting::InstallAnalytics(nullptr);
        engine::Resources::SetRootFolder(m_previousRoot);
    }

    // The reference points into the current document, so it must not be kept across a swap, and
    // the document must not be null when this is called.
    QvGameSettings::GameSettings::RatingsSettings& Ratings() {
        return *settings->document->ratingsSettings;
    }
    void SetStoreLink(const std::string& link) {
        // Makes a new Links object each time, so links set earlier do not carry over.
        settings->document->links = std::make_shared<QvGameSettings::GameSettings::Links>();
        settings->document->links->appstoreAndroidURL = link;
    }

    // The authored prompt, shown and past its first frame.
    QvRating::UI::RatePopUp& Show() {
        auto* popUp = QvCore::UI::PopUpBase::ShowPopup<QvRating::UI::RatePopUp>(kTemplatePath);
        EXPECT_NE(popUp, nullptr);
        Frames(1);
        // Drops the sounds of opening, so that the first sound a test sees comes from its own
        // press.
        audio->played.clear();
        return *popUp;
    }

    // Looks at the object's own active flag and ignores its parents, so it tells what the prompt
    // itself switched.
    bool ButtonShown(const QvRating::UI::RatePopUp& popUp) const {
        return popUp.m_button->GetGameObject()->IsActiveSelf();
    }
    bool LockShown(const QvRating::UI::RatePopUp& popUp) const {
        return popUp.m_lockInputLayer->IsActiveSelf();
    }
    const std::vector<std::string>& Opened() {
        // The cast relies on the constructor having given the net system a RecordingUrlOpener.
        return static_cast<engine::RecordingUrlOpener&>(
                   engine::NetSystem::Current()->GetUrlOpener())
            .Opened();
    }
    // The rating pop-up's one event.
    const RatingPopUpEvents::Event& PopUpEvent() const { return *popUpEvents->events.at(0); }

    // A value never saved counts as not shown, the same as a saved false.
    bool SavedShown() const {
        const auto found = saveData->values.find(QvRating::Rating::RatingsManager::RATING_SHOWN);
        return found != saveData->values.end() && found->second.get<bool>();
    }

    std::shared_ptr<core_test::MemorySaveData> saveData =
        std::make_shared<core_test::MemorySaveData>();
    std::shared_ptr<testing_support::UseCounts> useCounts =
        std::make_shared<testing_support::UseCounts>();
    std::shared_ptr<RatingSettingsDocument> settings = std::make_shared<RatingSettingsDocument>();
    std::shared_ptr<RatingTexts> texts = std::make_shared<RatingTexts>();
    std::shared_ptr<testing_support::PopUpCanvas> coreUI =
        std::make_shared<testing_support::PopUpCanvas>();
    std::shared_ptr<RatingAudio> audio = std::make_shared<RatingAudio>();
    std::shared_ptr<services_test::QueueingServer> server =
        std::make_shared<services_test::QueueingServer>();
    std::shared_ptr<RatingPopUpEvents> popUpEvents = std::make_shared<RatingPopUpEvents>();
    // Owned by the device system. The fixture only borrows it to change the connection during a
    // test.
    engine::ScriptedReachability* reachability = nullptr;
    QvRating::Rating::RatingInterface* hook = nullptr;

private:
    std::filesystem::path m_previousRoot;
};

}  // namespace rating_test
