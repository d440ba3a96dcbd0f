/*
 * Records poses on a simulated clock, then checks the saved text, the loading of shipped
 * recordings and the handling of failures. A recording runs from StartRecording through Record and
 * RecordEvent to FinishRecording, which writes it into the data folder under a name made of the
 * level and a running number. Loading reads from the resource folder instead, so a test has to put
 * a file there first. The fixture points both folders at temporary ones before it creates the
 * manager.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/log/Log.h"
#include "engine/object/GameObject.h"
#include "engine/resource/Resources.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "metagame/replays/GhostManager.h"
#include "support/EngineTest.h"
#include "support/TempFolder.h"

namespace {

using QvGameplay::Replays::CompareType;
using QvGameplay::Replays::Frame;
using QvGameplay::Replays::GhostData;
using QvGameplay::Replays::GhostManager;
using QvGameplay::Replays::ReadGhostData;
using QvGameplay::Replays::WriteGhostData;
using testing::ElementsAre;

// A unit quaternion, as 4 * 0.25 = 1, whose parts are exact in a float and differ from the
// identity.
const engine::Quaternion kTurned = engine::Quaternion(0.5f, 0.5f, 0.5f, 0.5f);

// A recorder on a 1/60 s clock, with its own data and resource folders.
class RecordingTest : public testing_support::EngineTest {
protected:
    RecordingTest() : EngineTest(1.0 / 60.0) {
        engine::Paths::SetDataFolder(m_data.Path());
        engine::Resources::SetRootFolder(m_resources.Path());
        manager = engine::GameObject::Create("Ghosts")->AddComponent<GhostManager>();
    }
    // Runs before the temporary folders are destroyed, so the engine's data path does not outlive
    // the folder it names.
    ~RecordingTest() override { engine::Paths::Reset(); }

    // Plays `seconds` of frames, recording the pose at each.
    void RecordFor(double seconds) {
        // Adding 0.5 rounds to the nearest count; plain truncation could lose a frame when a
        // product such as 0.05 * 60 comes out just under 3.
        const int frames = static_cast<int>(seconds * 60.0 + 0.5);
        for (int frame = 0; frame < frames; ++frame) {
            Frames(1);
            // The pose is handed over after the frame has run, so the clock has already moved on.
            // x starts again from 0 with each RecordFor.
            manager->Record({static_cast<float>(frame), 0, 0}, kTurned);
        }
    }

    // Where FinishRecording leaves its file; Ship writes to the resource root instead, which is
    // the place loading looks in.
    std::filesystem::path Saved(const std::string& name) const {
        return m_data / "Resources/GhostData" / (name + ".bytes");
    }
    // Ships a recording as the resource GhostData/<name>.
    void Ship(const std::string& name, const GhostData& data) const {
        std::filesystem::create_directories(m_resources / "GhostData");
        // ASSERT_TRUE leaves the function it stands in, so this helper has to return void.
        ASSERT_TRUE(engine::Files::WriteText(m_resources / "GhostData" / (name + ".bytes"),
                                             WriteGhostData(data)));
    }
    // Length and frame count are set independently and need not agree, which lets a test tell an
    // order by time from an order by frames.
    static GhostData Recording(float seconds, int frames) {
        GhostData data;
        data.m_recordingTime = seconds;
        data.m_frameRate = 30;
        data.m_frames.resize(static_cast<std::size_t>(frames));
        return data;
    }

    GhostManager* manager = nullptr;

private:
    testing_support::TempFolder m_data;
    testing_support::TempFolder m_resources;
};

TEST_F(RecordingTest, FramesComeOncePerPeriodWithTheirEventsAndData) {
    manager->StartRecording({0, 0, 0}, engine::quat::identity);
    // The three RecordFor calls make 3 + 2 + 115 = 120 calls, or 2 s. At 30 frames a second that
    // gives 60 frames plus the one taken at the start, hence 61 with one of tolerance.
    RecordFor(0.05);
    // Events and data wait for the next frame that is written and share it. Bits 3 and 5 give 8 +
    // 32 = 40.
    manager->RecordEvent(3);
    manager->RecordEvent(5);
    manager->AddMetadata(7, 2.5f);
    manager->AddMetadata(8, engine::Vector3{1, 2, 3});
    RecordFor(1.0 / 30.0);
    // 35 lies outside the 32 bits of the set and adds nothing beyond bit 3, so the expected set is
    // 8.
    manager->RecordEvent(35);
    manager->RecordEvent(3);
    RecordFor(2.0 - 0.05 - 1.0 / 30.0);
    manager->FinishRecording(4);

    const std::optional<std::string> text = engine::Files::ReadText(Saved("Track_l4_g0"));
    ASSERT_TRUE(text);
    const engine::Result<GhostData> saved = ReadGhostData(*text);
    ASSERT_TRUE(saved) << saved.ErrorText();
    EXPECT_EQ(saved->m_fileName, "Track_l4_g0");
    EXPECT_NEAR(saved->m_recordingTime, 2.0f, 0.02f);
    EXPECT_NEAR(static_cast<int>(saved->m_frames.size()), 61, 1);

    std::vector<std::uint32_t> eventSets;
    for (const Frame& frame : saved->m_frames) {
        if (frame.events.bits != 0) {
            eventSets.push_back(frame.events.bits);
        }
    }
    EXPECT_THAT(eventSets, ElementsAre(40u, 8u));
    const auto withData = std::find_if(saved->m_frames.begin(), saved->m_frames.end(),
                                       [](const Frame& frame) { return !frame.metadata.empty(); });
    // Asserted before the iterator is read. The first frame with data must be the one that carries
    // the events 40.
    ASSERT_NE(withData, saved->m_frames.end());
    EXPECT_EQ(withData->events.bits, 40u);
    ASSERT_EQ(withData->metadata.size(), 2u);
    EXPECT_EQ(withData->metadata[0].key, 7);
    EXPECT_FLOAT_EQ(withData->metadata[0].floatValue, 2.5f);
    EXPECT_EQ(static_cast<engine::Vector3>(withData->metadata[1].vector3Value),
              (engine::Vector3{1, 2, 3}));
    EXPECT_FALSE(manager->IsRecording());
}

TEST_F(RecordingTest, PausedTimeIsCaughtUpOneFramePerCall) {
    manager->StartRecording({0, 0, 0}, engine::quat::identity);
    manager->PauseRecording();
    // Half a second is 15 frame periods, all passed while paused. The result has only two frames:
    // the one from the start and one from the single Record call after resuming.
    RecordFor(0.5);
    manager->ResumeRecording();
    RecordFor(1.0 / 60.0);
    manager->FinishRecording(1);
    const auto saved = ReadGhostData(*engine::Files::ReadText(Saved("Track_l1_g0")));
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->m_frames.size(), 2u);
}

TEST_F(RecordingTest, TheFileFormNamesComponentsAndReadsBit31EitherWay) {
    GhostData data = Recording(1.5f, 1);
    data.m_fileName = "Track_l2_g0";
    data.m_frames[0].position = engine::Vector3{1, 2, 3};
    // Bits 31 and 0 make 2147483649 unsigned. The file holds the same bits as a signed number,
    // 2147483649 - 4294967296 = -2147483647.
    data.m_frames[0].events.bits = 0x80000001u;
    EXPECT_EQ(WriteGhostData(data),
              R"({"m_fileName":"Track_l2_g0","m_recordingTime":1.5,"m_frameRate":30.0,"m_frames":)"
              R"([{"position":{"x":1.0,"y":2.0,"z":3.0},)"
              R"("rotation":{"x":0.0,"y":0.0,"z":0.0,"w":1.0},)"
              R"("events":-2147483647,"metadata":[]}]})");

    // Both spellings give the same bits. The text leaves out the other fields, which reading
    // accepts.
    for (const char* events : {"-2147483647", "2147483649"}) {
        const auto read = ReadGhostData(std::string(R"({"m_frames":[{"events":)") + events + "}]}");
        ASSERT_TRUE(read) << read.ErrorText();
        EXPECT_EQ(read->m_frames[0].events.bits, 0x80000001u) << events;
    }
    // 4294967296 is 2 to the power of 32 and needs a 33rd bit, so reading fails. A position has to
    // be an object with named components, so an array fails too.
    EXPECT_FALSE(ReadGhostData(R"({"m_frames":[{"events":4294967296}]})"));
    EXPECT_FALSE(ReadGhostData(R"({"m_frames":[{"position":[1,2,3]}]})"));
}

TEST_F(RecordingTest, AShippedRecordingLoadsBackEqualAndNumbersGoOnPastIt) {
    manager->StartRecording({1, 2, 3}, kTurned);
    // Recorded after the start has taken frame 0, so the event is found in frame 1.
    manager->RecordEvent(31);
    RecordFor(0.5);
    manager->FinishRecording(6);
    const std::optional<std::string> text = engine::Files::ReadText(Saved("Track_l6_g0"));
    ASSERT_TRUE(text);
    std::filesystem::create_directories(engine::Resources::GetRootFolder() / "GhostData");
    // Copies the saved text to the resource root, since LoadGhostData does not read the data
    // folder.
    ASSERT_TRUE(engine::Files::WriteText(
        engine::Resources::GetRootFolder() / "GhostData/Track_l6_g0.bytes", *text));

    const std::optional<GhostData> loaded = GhostManager::LoadGhostData("Track_l6_g0");
    ASSERT_TRUE(loaded);
    // Comparing the written text covers each stored field at once, the numbers down to their last
    // digit.
    EXPECT_EQ(WriteGhostData(*loaded), *text);
    EXPECT_EQ(loaded->m_frames[1].events.bits, 1u << 31);
    // Number 0 is taken for level 6, so the next name ends in 1.
    EXPECT_EQ(manager->NextFileName(6), "Track_l6_g1");
}

TEST_F(RecordingTest, ALevelLoadsItsRecordingsUpToTheFirstGapInTheChosenOrder) {
    Ship("Track_l3_g0", Recording(5, 10));
    Ship("Track_l3_g1", Recording(3, 20));
    Ship("Track_l3_g2", Recording(4, 30));
    // Number 3 is absent, so loading stops there and this recording is not counted.
    Ship("Track_l3_g4", Recording(1, 40));
    std::filesystem::create_directories(engine::Resources::GetRootFolder() / "GhostData");
    ASSERT_TRUE(engine::Files::WriteText(
        engine::Resources::GetRootFolder() / "GhostData/Track_l5_g0.bytes", "{not json"));
    Ship("Track_l5_g1", Recording(2, 5));

    auto times = [this] {
        std::vector<float> seen;
        for (int index = 0; index < manager->GetNumLoadedRecordings(); ++index) {
            seen.push_back(manager->GetGhostData(index)->m_recordingTime);
        }
        return seen;
    };
    // Each call replaces the loaded list, so the count stays at 3. TIME puts the shortest first;
    // FRAMES puts the most frames first: 30, 20 and 10 frames belong to the times 4, 3 and 5.
    EXPECT_EQ(manager->BuildFileNamesForLevel(3, CompareType::TIME), 3);
    EXPECT_THAT(times(), ElementsAre(3, 4, 5));
    EXPECT_EQ(manager->BuildFileNamesForLevel(3, CompareType::FRAMES), 3);
    EXPECT_THAT(times(), ElementsAre(4, 3, 5));
    EXPECT_EQ(manager->BuildFileNamesForLevel(3, CompareType::RANDOM), 3);
    EXPECT_THAT(times(), testing::UnorderedElementsAre(3, 4, 5));
    EXPECT_EQ(manager->GetGhostData(3), nullptr);
    // Each removal moves the others down, so index 0 serves three times. The sum 10 + 20 + 30 = 60
    // holds in whatever order the operands are evaluated.
    EXPECT_EQ(manager->GetAndRemoveGhostData(0)->m_frames.size() +
                  manager->GetAndRemoveGhostData(0)->m_frames.size() +
                  manager->GetAndRemoveGhostData(0)->m_frames.size(),
              60u);
    EXPECT_EQ(manager->GetNumLoadedRecordings(), 0);

    engine::ScopedLogCapture log;
    // The unreadable number 0 is logged and skipped but does not count as a gap, so number 1 still
    // loads.
    EXPECT_EQ(manager->BuildFileNamesForLevel(5, CompareType::TIME), 1);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GhostData/Track_l5_g0"));
    EXPECT_FALSE(GhostManager::LoadGhostData("Track_l9_g0"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GhostData/Track_l9_g0\n Cannot open file."));
}

TEST_F(RecordingTest, RefusedAndFailedRecordingsEndCleanly) {
    engine::ScopedLogCapture log;
    // None of these three calls has a recording to work on, and they must leave the manager able
    // to go on.
    manager->RecordEvent(1);
    manager->Record({0, 0, 0}, engine::quat::identity);
    manager->FinishRecording(1);
    manager->m_frameRate = 0;
    manager->StartRecording({0, 0, 0}, engine::quat::identity);
    EXPECT_FALSE(manager->IsRecording());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "frame rate"));

    manager->m_frameRate = 30;
    // A plain file takes the name of the folder that saving needs, so the folder cannot be made
    // and the write fails. FinishRecording still ends the recording and logs the error.
    ASSERT_TRUE(engine::Files::WriteText(engine::Paths::DataFolder() / "Resources", "a file"));
    manager->StartRecording({0, 0, 0}, engine::quat::identity);
    RecordFor(0.1);
    manager->FinishRecording(1);
    EXPECT_FALSE(manager->IsRecording());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "\n Cannot create file."));
}

}  // namespace
