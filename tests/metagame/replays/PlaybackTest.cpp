/*
 * Plays hand-made recordings through a ghost player in fixed steps and reads the results from a
 * controller that keeps what it is given. The fixture registers the controller, a test builds
 * frames with Walk and calls StartPlayback, and the frames it then runs move the playback time on.
 * The controller also steers playback: its moving flag can hold the time still and its
 * rubber-banding value can change the speed.
 */
#include <gmock/gmock.h>

#include "engine/object/GameObject.h"
#include "engine/time/Time.h"
#include "metagame/replays/GhostManager.h"
#include "metagame/replays/GhostPlayer.h"
#include "support/EngineTest.h"

namespace {

using QvGameplay::Replays::GhostData;
using QvGameplay::Replays::GhostManager;
using QvGameplay::Replays::GhostPlayer;
using QvGameplay::Replays::IGhostPlayer;
using QvGameplay::Replays::Metadata;
using testing::ElementsAre;

// A controller that writes down what playback hands it.
class RecordingController final : public IGhostPlayer {
public:
    void SetRecordData(const engine::Vector3& position, const engine::Quaternion&,
                       const std::vector<Metadata>*) override {
        lastPosition = position;
    }
    void TriggerEvent(int recordedEvent, const std::vector<Metadata>&) override {
        events.push_back(recordedEvent);
    }
    void Finish() override { ++finishes; }
    bool IsMoving() const override { return moving; }
    // Counts only when a GhostManager has rubber banding switched on; the tests without one play
    // at normal speed.
    float RubberBandingValue() const override { return 2.0f; }

    engine::Vector3 lastPosition{0.0f};
    std::vector<int> events;
    int finishes = 0;
    bool moving = true;
};

// Fixed steps of 0.05 s, one per frame; the ghost stands at (0, 0, 10).
class PlaybackTest : public testing_support::EngineTest {
protected:
    // Widened from the same float as the fixed step, so both are equal. The double 0.05 is
    // slightly smaller, and a step could slip into a later frame.
    PlaybackTest() : EngineTest(static_cast<double>(0.05f)) {
        engine::Time::SetFixedDeltaTime(0.05f);
        engine::GameObject* ghost = engine::GameObject::Create("Ghost");
        ghost->GetTransform()->SetPosition({0, 0, 10});
        player = ghost->AddComponent<GhostPlayer>();
        player->RegisterAIController(&controller);
    }

    // Frames at 30 per second along x, one metre a frame.
    static GhostData Walk(int frames) {
        GhostData data;
        // At this rate n frames last (n - 1) / 30 s, so ten frames end at 9 / 30 = 0.3 s.
        data.m_frameRate = 30;
        for (int frame = 0; frame < frames; ++frame) {
            data.m_frames.emplace_back();
            data.m_frames.back().position = engine::Vector3{static_cast<float>(frame), 0, 0};
        }
        return data;
    }

    // Runs until the playback time passes `seconds`.
    void PlayTo(double seconds) {
        // The 1e-6 absorbs rounding in the summed steps, which could cost an extra frame. The
        // second condition ends the loop when the recording runs out first.
        while (player->GetPlaybackTime() < seconds - 1e-6 && player->IsPlaying()) {
            Frames(1);
        }
    }

    RecordingController controller;
    GhostPlayer* player = nullptr;
};

TEST_F(PlaybackTest, TenFramesEndAtThreeTenthsOfASecondWithOneFinish) {
    player->StartPlayback(Walk(10));
    // Five steps reach 0.25 s; the sixth reaches the end at 0.3 s.
    Frames(5);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(controller.finishes, 0);
    Frames(1);
    EXPECT_FALSE(player->IsPlaying());
    Frames(3);
    EXPECT_EQ(controller.finishes, 1);
}

TEST_F(PlaybackTest, EventsFireOnceInFrameOrderAndARewindDoesNotRefireThem) {
    GhostData data = Walk(20);
    data.m_frames[2].events.bits = 1u << 31;
    // Bits go out from lowest to highest, so 1 is expected before 4.
    data.m_frames[3].events.bits = (1u << 4) | (1u << 1);
    player->StartPlayback(data);
    PlayTo(0.15);
    EXPECT_THAT(controller.events, ElementsAre(31, 1, 4));
    player->Rewind(5);
    EXPECT_EQ(player->GetPlaybackTime(), 0.0);
    // Passes frames 2 and 3, due at 0.067 s and 0.1 s, a second time.
    PlayTo(0.3);
    EXPECT_THAT(controller.events, ElementsAre(31, 1, 4));
}

TEST_F(PlaybackTest, TheGhostEasesFromWhereItStoodOntoThePath) {
    GhostData data = Walk(200);
    for (auto& frame : data.m_frames) {
        frame.position = engine::Vector3{0, 0, 0};
    }
    player->StartPlayback(data);
    // The path stays at the origin, so z shows the easing alone: half of the 10 m is left at 1.5 s
    // and nothing at 3 s.
    PlayTo(1.5);
    EXPECT_NEAR(controller.lastPosition.z, 5.0f, 1e-4f);
    PlayTo(3.0);
    EXPECT_NEAR(controller.lastPosition.z, 0.0f, 1e-3f);
}

TEST_F(PlaybackTest, SpeedComesFromRubberBandingAndTheModifierAndOnlyWhileMoving) {
    GhostManager* manager = engine::GameObject::Create("Ghosts")->AddComponent<GhostManager>();
    manager->m_useRubberBandingOnPlay = true;
    player->StartPlayback(Walk(200));
    Frames(2);
    // Two steps of 0.05 s at speed 2 give 0.2 s; the modifier of 1.5 later makes it 0.3 s.
    EXPECT_NEAR(player->GetPlaybackTime(), 0.2, 1e-6);

    GhostPlayer::SendGhostResetEvent();
    EXPECT_EQ(player->GetPlaybackTime(), 0.0);
    player->SetSpeedModifier(1.5f);
    Frames(2);
    EXPECT_NEAR(player->GetPlaybackTime(), 0.3, 1e-6);
    controller.moving = false;
    Frames(2);
    EXPECT_NEAR(player->GetPlaybackTime(), 0.3, 1e-6);
}

TEST_F(PlaybackTest, ShortOrRatelessRecordingsEndAtTheFirstStep) {
    GhostData rateless = Walk(5);
    rateless.m_frameRate = 0;
    for (const GhostData& data : {Walk(0), Walk(1), rateless}) {
        // Counted afresh for each case, as the same player and controller are used again.
        controller.finishes = 0;
        player->StartPlayback(data);
        Frames(1);
        EXPECT_EQ(controller.finishes, 1);
        EXPECT_FALSE(player->IsPlaying());
    }
}

}  // namespace
