/*
 * Gives bank tests their surroundings in memory: save values, texts, audio and haptics, put behind
 * the facade by the BankTest constructor. Sound and haptic calls land as text in one shared log,
 * so a test can check their order across both, and announced balances land in a list. The
 * constructor subscribes before a test has made a bank, which is why the balance announced at a
 * bank's start is in that list too.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/facade/Umbrella.h"
#include "core/services/PlayerServices.h"
#include "engine/object/Behaviour.h"
#include "metagame/bank/BaseBank.h"
#include "services/audio/AudioSoundList.h"

namespace bank_test {

// Texts by key; a missing key reads as the text manager's own marker.
class FakeTexts final : public QvCore::Services::ITextManager {
public:
    // FormatMoney writes plain digits for the marker, so a test that sets no format still gets a
    // readable number.
    std::string Get(const std::string& key) override {
        const auto found = texts.find(key);
        return found == texts.end() ? "-KEY NOT FOUND-" : found->second;
    }
    void SetCurrentLanguage(const std::string&) override {}

    std::map<std::string, std::string> texts;
};

// Writes "Play(<sound>,<channel>,force)" and "Stop(<channel>)" for what reaches the audio
// manager, naming the two tally sounds and the new-record sound of its sound list.
class FakeAudio final : public QvCore::Services::IAudioManager {
public:
    explicit FakeAudio(testing_support::CallLog& log) : m_log(log) {
        sounds.CoinWidgetTallyUp = QvAudio::AudioClipReference(Clip("up"));
        sounds.CoinWidgetTallyDown = QvAudio::AudioClipReference(Clip("down"));
        sounds.NewRecord = QvAudio::AudioClipReference(Clip("record"));
    }

    void UpdateChannels() override {}
    void Play(const QvAudio::AudioClipReference* clipRef, int channel, std::uint64_t, bool force,
              bool, std::function<void()>, float) override {
        // A call without force ends in a bare bracket, so an expected text with ",force)" also
        // checks that flag. The remaining arguments are not recorded.
        m_log.Add("Play(" + NameOf(clipRef) + "," + std::to_string(channel) +
                  (force ? ",force)" : ")"));
    }
    void PlayOneShot(const QvAudio::AudioClipReference*, int, float, float) override {}
    void SetChannelVolumeInTime(int, float, float) override {}
    void Stop(int channel) override { m_log.Add("Stop(" + std::to_string(channel) + ")"); }
    QvAudio::AudioChannel* GetChannel(int) override { return nullptr; }
    // Hands out the fake's own list, because NameOf knows a sound by its address in it.
    QvAudio::AudioSoundList* GetAudioSoundList() override { return &sounds; }
    bool GetSFXEnabled() override { return true; }
    void SetSFXEnabled(bool) override {}
    bool GetMusicEnabled() override { return true; }
    void SetMusicEnabled(bool) override {}

    QvAudio::AudioSoundList sounds;

private:
    static engine::AudioClipPtr Clip(const std::string& name) {
        return std::make_shared<engine::AudioClip>(name, 1, 44100,
                                                   std::vector<std::int16_t>(441, 0));
    }
    // Compares addresses, not clips, so a copy of a reference taken from the list reads as
    // "other".
    std::string NameOf(const QvAudio::AudioClipReference* clipRef) const {
        if (clipRef == &sounds.CoinWidgetTallyUp) {
            return "TallyUp";
        }
        if (clipRef == &sounds.NewRecord) {
            return "NewRecord";
        }
        return clipRef == &sounds.CoinWidgetTallyDown ? "TallyDown" : "other";
    }

    testing_support::CallLog& m_log;
};

// Writes "Haptic(<type number>)" for every tick.
class FakeHaptics final : public engine::Behaviour, public QvCore::Services::IHapticsManager {
    ENGINE_COMPONENT(FakeHaptics, "Tests.FakeHaptics")
public:
    // Leaves m_log null, so an object made this way cannot take Trigger.
    FakeHaptics() = default;
    explicit FakeHaptics(testing_support::CallLog* log) : m_log(log) {}

    void Trigger(QvCore::Services::HapticType type) override {
        // The type is written as its enum number, so MEDIUM reads Haptic(2).
        m_log->Add("Haptic(" + std::to_string(static_cast<int>(type)) + ")");
    }
    void TriggerBurst(int, float, QvCore::Services::HapticType, bool,
                      std::function<void()>) override {}
    bool GetSupported() override { return true; }
    bool GetEnabled() override { return true; }
    void SetEnabled(bool) override {}

private:
    testing_support::CallLog* m_log = nullptr;
};

// Save values in memory, texts, audio and haptics behind the facade, and every balance announced
// by the bank in `announced`.
class BankTest : public core_test::CoreTest {
protected:
    explicit BankTest(double frameSeconds = 0.02) : CoreTest(frameSeconds) {
        // Only the save data is given. The other services of this umbrella are null, so code under
        // test must not depend on them.
        QvCore::Umbrella::InitialiseCoreUmbrella(saveData, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
        QvCore::Umbrella::InitialiseLocalisationUmbrella(texts);
        QvCore::Umbrella::InitialiseAudioUmbrella(audio);
        QvCore::Umbrella::InitialiseHapticsUmbrella(
            engine::GameObject::Create("Haptics")->AddComponent<FakeHaptics>(&log));
        m_announcements = QvGameplay::BaseBank::MoneyValueChanged().Subscribe(
            [this](std::int64_t balance) { announced.push_back(balance); });
    }
    void TearDown() override {
        // The event belongs to the class and outlives the fixture, while its listener captures the
        // fixture, so it is removed here. A derived TearDown has to call this one.
        QvGameplay::BaseBank::MoneyValueChanged().Unsubscribe(m_announcements);
        CoreTest::TearDown();
    }

    std::shared_ptr<core_test::MemorySaveData> saveData =
        std::make_shared<core_test::MemorySaveData>();
    std::shared_ptr<FakeTexts> texts = std::make_shared<FakeTexts>();
    testing_support::CallLog log;
    // Built after log, because the fake keeps a reference to it.
    std::shared_ptr<FakeAudio> audio = std::make_shared<FakeAudio>(log);
    std::vector<std::int64_t> announced;

private:
    QvCore::Events::Subscription m_announcements;
};

}  // namespace bank_test
