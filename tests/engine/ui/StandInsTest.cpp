/*
 * Checks the playable director, the video player and UI events through the callbacks they raise.
 * The first two advance by stepped frames, and their callbacks append to a log or raise a counter
 * that is read between steps. The event test calls Invoke directly and needs no frames.
 */
#include <string>
#include <vector>

#include "engine/reflect/TypeRegistry.h"
#include "engine/ui/PlayableDirector.h"
#include "engine/ui/UiEvent.h"
#include "engine/ui/VideoPlayer.h"
#include "support/EngineTest.h"

using testing::ElementsAre;

namespace {

class StandInsTest : public testing_support::EngineTest {
protected:
    // Each frame lasts a quarter of a second, so two frames make 0.5.
    StandInsTest() : EngineTest(0.25) {}
};

TEST_F(StandInsTest, DirectorRunsMarkersAsItPassesThemAndStopsAtItsEnd) {
    auto* director =
        engine::GameObject::Create("Cutscene")->AddComponent<engine::PlayableDirector>();
    director->SetDuration(1.0);
    std::vector<std::string> log;
    director->AddMarker(0.0).notification.AddListener([&log] { log.push_back("start"); });
    director->AddMarker(0.5).notification.AddListener([&log] { log.push_back("half"); });
    director->AddMarker(1.0).notification.AddListener([&log] { log.push_back("end"); });
    director->Stopped().Connect([&log](engine::PlayableDirector&) { log.push_back("stopped"); });

    director->Play();
    Frames(1);
    EXPECT_THAT(log, ElementsAre("start"));
    // The second frame lands exactly on 0.5, and a marker at the reached time already runs.
    Frames(1);
    EXPECT_THAT(log, ElementsAre("start", "half"));
    // The end comes within these frames; the surplus one shows that nothing runs twice.
    Frames(3);
    EXPECT_THAT(log, ElementsAre("start", "half", "end", "stopped"));
    EXPECT_EQ(director->GetState(), engine::PlayState::Stopped);
}

TEST_F(StandInsTest, VideoRaisesItsLoopPointAtEveryPassInRealTime) {
    auto* video = engine::GameObject::Create("Intro")->AddComponent<engine::VideoPlayer>();
    video->SetLength(0.5);
    video->SetLooping(true);
    int loops = 0;
    video->LoopPointReached().Connect([&loops](engine::VideoPlayer&) { ++loops; });
    engine::Time::SetTimeScale(0.0f);

    // With the time scale at zero, one second still passes for the video: two passes of 0.5. It
    // plays without a Play call.
    Frames(4);
    EXPECT_EQ(loops, 2);
    EXPECT_TRUE(video->IsPlaying());
    video->SetLooping(false);
    // The last pass raises the loop point too, then playback stops.
    Frames(2);
    EXPECT_EQ(loops, 3);
    EXPECT_FALSE(video->IsPlaying());
}

// Shared by the component and the test, and kept for the whole process, so a test must clear it
// first.
std::vector<std::string>& DoorLog() {
    static std::vector<std::string> log;
    return log;
}

class Door : public engine::Behaviour {
    ENGINE_COMPONENT(Door, "Tests.Door")
public:
    void Open() { DoorLog().push_back("authored Open"); }
    // Persistent calls find the method by this name and the type by "Tests.Door"; both must match
    // the strings in the test.
    static void Reflect(engine::TypeBuilder<Door>& t) { t.Method("Open", &Door::Open); }
};

TEST(UiEventTest, AuthoredCallsRunBeforeListenersAndCopiesKeepOnlyThem) {
    engine::TypeRegistry::Global().Register<Door>();
    std::vector<std::string>& log = DoorLog();
    log.clear();
    auto target = engine::GameObject::CreateDetached("Target");
    target->AddComponent<Door>();
    engine::UiEvent<> event;
    // Added before the authored call on purpose: the order of adding must not decide who runs
    // first.
    event.AddListener([&log] { log.push_back("listener"); });
    event.AddPersistentCall(engine::PersistentCall(target.get(), "Tests.Door", "Open"));

    event.Invoke();
    const engine::UiEvent<> copy = event;
    copy.Invoke();

    EXPECT_THAT(log, ElementsAre("authored Open", "listener", "authored Open"));
}

}  // namespace
