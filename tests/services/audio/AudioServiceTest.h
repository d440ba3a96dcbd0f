/*
 * Gives the audio tests a silent clip maker, a recording analytics service, a hook whose mixer and
 * sound list are made in code, and the AudioManagerTest fixture that joins them. The fixture adds
 * an audio system on the null back-end once, then StartRun builds a mixer, a hook and a manager
 * and puts the manager behind the Umbrella facade. StartRun can be called again within a test to
 * act out a restart: the save data and the sound list carry over, while channels, mixer, analytics
 * and manager are replaced. Tests observe the result through Voices and CurrentSnapshot.
 */
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/CoreTest.h"
#include "core/facade/Umbrella.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioBackend.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "services/analytics/BaseSchema.h"
#include "services/audio/AudioManager.h"
#include "services/audio/AudioMixerDefinition.h"
#include "services/audio/AudioSoundList.h"

namespace audio_service_test {

// A silent mono clip of the given length at 44100 Hz.
inline engine::AudioClipPtr SilentClip(const std::string& name, double seconds) {
    // The cast drops any part of a sample: 0.25 s gives 11025 frames and 0.5 s gives 22050. The
    // vector fills itself with zeros, which is what makes the clip silent.
    const auto frames = static_cast<std::size_t>(seconds * 44100.0);
    return std::make_shared<engine::AudioClip>(name, 1, 44100, std::vector<std::int16_t>(frames));
}

// Keeps the analytics events' tables.
class RecordingAnalytics final : public QvCore::Services::IAnalyticsManager {
public:
    void AddInstantEvent(std::shared_ptr<QvCore::Services::ClosedSchema> schema) override {
        // The table is taken out when the event is added, so tests can compare plain values in the
        // order the events came.
        tables.push_back(schema->GetDataHastable());
    }
    void AddOpenEvent(std::shared_ptr<QvCore::Services::OpenSchema>) override {}
    void AddOpenDebugEvent(std::shared_ptr<QvCore::Services::OpenSchema>) override {}
    int AddOpenEventWithKey(std::shared_ptr<QvCore::Services::OpenSchema>) override { return -1; }
    int AddOpenDebugEventWithKey(std::shared_ptr<QvCore::Services::OpenSchema>) override {
        return -1;
    }
    std::shared_ptr<QvCore::Services::OpenSchema> GetOpenOrJoinEvent(
        const QvCore::Services::OpenSchemaType& type) override {
        // Nothing is remembered about open events, so this calls the type's own create each time
        // instead of looking for one to join.
        return type.create();
    }
    std::shared_ptr<QvCore::Services::OpenSchema> GetOpenOrJoinEventWithKey(
        const QvCore::Services::OpenSchemaType& type, int) override {
        return type.create();
    }
    void CloseOpenEvent(const QvCore::Services::OpenSchemaType&) override {}
    void CloseOpenEventWithKey(const QvCore::Services::OpenSchemaType&, int) override {}
    void IncreaseRewardAdOfferedCount() override { ++rewardAdOffers; }
    void AppSuspendHasBegun(bool) override {}
    void DoOnApplicationPause(bool) override {}
    void FlushSession() override {}

    std::vector<QvAnalytics::Analytics::EventTable> tables;
    int rewardAdOffers = 0;
};

// The scene's audio hook over a mixer and sound list made in code.
class TestAudioHook final : public engine::Behaviour, public QvAudio::AudioManager::IDelegate {
    ENGINE_COMPONENT(TestAudioHook, "Tests.TestAudioHook")
public:
    engine::AudioMixer* GetAudioMixer() override { return mixer; }
    engine::AudioMixerSnapshot* GetAllSnapshot() override { return Find("All"); }
    engine::AudioMixerSnapshot* GetNoneSnapshot() override { return Find("None"); }
    engine::AudioMixerSnapshot* GetMusicSnapshot() override { return Find("Music"); }
    engine::AudioMixerSnapshot* GetSFXSnapshot() override { return Find("SFX"); }
    QvAudio::AudioSoundList* GetAudioSoundList() override { return sounds; }

    engine::AudioMixer* mixer = nullptr;
    QvAudio::AudioSoundList* sounds = nullptr;

private:
    // The name is looked up on each call, so the snapshots follow whatever mixer is set at the
    // time. Before a mixer is set the result is null.
    engine::AudioMixerSnapshot* Find(const char* name) {
        return mixer ? mixer->FindSnapshot(name) : nullptr;
    }
};

// Master, Music and SFX with the four switch snapshots, under the given mixer name.
inline QvAudio::AudioMixerDefinition ThreeGroupMixer(const std::string& name) {
    QvAudio::AudioMixerDefinition definition;
    definition.mixerName = name;
    definition.groups = {{"Master", "", 0.0f}, {"Music", "", 0.0f}, {"SFX", "", 0.0f}};
    // The numbers are group levels: 0 leaves a group at full gain and -80 takes it down to 0. The
    // snapshot called Music is therefore the one that silences SFX, and the other way round.
    auto snapshot = [](const char* snapshotName, float music, float sfx) {
        return QvAudio::SnapshotDefinition{snapshotName, {{"Music", music}, {"SFX", sfx}}};
    };
    definition.snapshots = {snapshot("All", 0, 0), snapshot("None", -80, -80),
                            snapshot("Music", 0, -80), snapshot("SFX", -80, 0)};
    return definition;
}

// An engine on 1/16 s frames (exact in binary) with audio on the null back-end, and one run of
// the audio manager over the test hook, with save values and analytics behind the facade.
class AudioManagerTest : public core_test::CoreTest {
protected:
    static constexpr double kFrame = 1.0 / 16.0;

    AudioManagerTest() : CoreTest(kFrame) {
        auto backend = std::make_unique<engine::NullAudioBackend>();
        // The raw pointer has to be taken before the move, which hands ownership to the audio
        // system. StartRun may be called from this constructor because the members with
        // initialisers, such as saveData and m_runs, are set before its body runs.
        m_backend = backend.get();
        m_audio = &GetEngine().AddSystem<engine::AudioSystem>(std::move(backend));
        StartRun();
    }

    // A new run over the same save values: the last run's channels gone, a new facade, a fresh
    // mixer and a new manager over the hook (or no hook).
    void StartRun(bool withHook = true) {
        // The objects are destroyed at once, not at a later frame, so old channels cannot stand
        // beside new ones of the same names.
        for (engine::GameObject* root : GetEngine().GetPersistentScene().GetRootGameObjects()) {
            engine::DestroyImmediate(root);
        }
        QvCore::Umbrella::Reset();
        QvCore::Umbrella::InitialiseCoreUmbrella(saveData, nullptr, nullptr, nullptr, nullptr,
                                                 nullptr, nullptr, nullptr, nullptr);
        analytics = std::make_shared<RecordingAnalytics>();
        QvCore::Umbrella::InitialiseAnalyticsUmbrella(analytics);
        // The counter gives each run's mixer a name of its own, Run1, Run2 and so on. Only the
        // address of the returned mixer is kept here.
        mixer = &ThreeGroupMixer("Run" + std::to_string(++m_runs)).Instantiate(*m_audio);
        hook = engine::GameObject::Create("Hook")->AddComponent<TestAudioHook>();
        hook->mixer = mixer;
        // The hook points at the fixture's own list, so a test can change sounds during a run and
        // the manager sees it without a restart.
        hook->sounds = &sounds;
        manager = std::make_shared<QvAudio::AudioManager>();
        // Without a hook only the manager goes without: the hook object and mixer are still made,
        // so CurrentSnapshot stays usable.
        manager->Initialise(withHook ? hook : nullptr);
        QvCore::Umbrella::InitialiseAudioUmbrella(manager);
    }

    std::vector<engine::NullAudioBackend::VoiceView> Voices() const {
        return m_backend->GetLiveVoices();
    }
    const char* CurrentSnapshot() const {
        const engine::AudioMixerSnapshot* current = mixer->GetCurrentSnapshot();
        // An empty string stands for no snapshot, which lets tests compare with EXPECT_STREQ in
        // both states.
        return current ? current->GetName().c_str() : "";
    }

    std::shared_ptr<core_test::MemorySaveData> saveData =
        std::make_shared<core_test::MemorySaveData>();
    std::shared_ptr<RecordingAnalytics> analytics;
    QvAudio::AudioSoundList sounds;
    engine::AudioMixer* mixer = nullptr;
    TestAudioHook* hook = nullptr;
    std::shared_ptr<QvAudio::AudioManager> manager;

private:
    engine::NullAudioBackend* m_backend;
    engine::AudioSystem* m_audio;
    int m_runs = 0;
};

}  // namespace audio_service_test
