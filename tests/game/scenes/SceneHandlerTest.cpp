/*
 * Checks how scenarios, named groups of scenes, are loaded, placed end to end and unloaded, and
 * when their callbacks run. Small scenes built in code replace content files: SetUp registers
 * their builders and puts them on the build list before a test asks the handler for them. Loads
 * and unloads take effect as frames run, so the tests count frames between a request and its
 * result. Placement carries over from one scenario to the next, with each root's start laid on the
 * end of the one before.
 */
#include "game/scenes/SceneHandler.h"

#include <gmock/gmock.h>

#include "engine/log/Log.h"
#include "engine/math/Rotation.h"
#include "engine/object/Lifecycle.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneSource.h"
#include "engine/time/Time.h"
#include "game/scenes/ProjectSceneRoot.h"
#include "game/scenes/SceneRoot.h"
#include "support/EngineTest.h"

namespace {

using engine::GameObject;
using engine::SceneManager;
using engine::Vector3;
using testing::ElementsAre;
using testing::IsEmpty;

// Start and end are given in the root's own axes, before its rotation is applied.
struct RootShape {
    Vector3 start;
    Vector3 end;
    Vector3 eulerDegrees;
};

// One root object carrying a scene root marker of the given shape, with a child below it.
template <class Marker = SceneRoot>
engine::SceneBuilder RootScene(std::string rootName, RootShape shape) {
    // Captured by value, because the builder runs when the scene is loaded, long after the
    // arguments of this call are gone.
    return [rootName, shape] {
        engine::SceneContent content;
        content.roots.push_back(GameObject::CreateDetached(rootName));
        GameObject& root = *content.roots.back();
        root.GetTransform()->SetEulerAngles(shape.eulerDegrees);
        // The marker is handled as a SceneRoot whatever its actual class, so Marker must derive
        // from it.
        SceneRoot* marker = root.AddComponent<Marker>();
        marker->SetStartPoint(shape.start);
        marker->SetEndPoint(shape.end);
        // The root is not in a scene yet, so the child is attached while both are still detached.
        engine::Lifecycle::AdoptDetached(root, GameObject::CreateDetached(rootName + "Child"));
        return content;
    };
}

// A scene with no SceneRoot at all.
engine::SceneContent BareScene() {
    engine::SceneContent content;
    content.roots.push_back(GameObject::CreateDetached("Bare"));
    return content;
}

// Calls `call` from its Update in the frame it is armed for.
class UpdateCaller : public engine::Behaviour {
    ENGINE_COMPONENT(UpdateCaller, "Tests.UpdateCaller")
public:
    UpdateCaller() = default;
    std::function<void()> call;

protected:
    void Update() override {
        if (call) {
            // The exchange empties `call` before running it, so it runs once per arming, and a
            // function that arms it again is not wiped out afterwards.
            std::exchange(call, nullptr)();
        }
    }
};

class SceneHandlerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        engine::RegisterSceneBuilder("ChainA", RootScene("A", {{}, {0, 0, 10}, {}}));
        engine::RegisterSceneBuilder("ChainB", RootScene("B", {{0, 0, -2}, {0, 0, 6}, {0, 90, 0}}));
        // The project's own root chains like the game's.
        engine::RegisterSceneBuilder("ChainC",
                                     RootScene<ProjectSceneRoot>("C", {{1, 0, 0}, {0, 0, 4}, {}}));
        engine::RegisterSceneBuilder("Bare", BareScene);
        // Scenes are listed by path but loaded by the last part of it, such as ChainA.
        ASSERT_TRUE(SceneManager::SetBuildList({"Scenes/Tests/ChainA", "Scenes/Tests/ChainB",
                                                "Scenes/Tests/ChainC", "Scenes/Tests/Bare"}));
        handler = SceneHandler::Instance();
    }

    // Null both when no object has the name and when the object carries no marker.
    static SceneRoot* RootNamed(std::string_view name) {
        GameObject* object = GameObject::Find(name);
        return object ? object->GetComponent<SceneRoot>() : nullptr;
    }
    // StartPoint already includes the root's rotation, so only the position is added.
    static Vector3 StartInWorld(const SceneRoot& root) {
        return root.GetTransform()->GetPosition() + root.StartPoint();
    }
    static Vector3 EndInWorld(const SceneRoot& root) {
        return root.GetTransform()->GetPosition() + root.EndPoint();
    }
    static void ExpectNear(const Vector3& actual, const Vector3& expected) {
        EXPECT_NEAR(actual.x, expected.x, 1e-4f);
        EXPECT_NEAR(actual.y, expected.y, 1e-4f);
        EXPECT_NEAR(actual.z, expected.z, 1e-4f);
    }

    SceneHandler* handler = nullptr;
};

TEST_F(SceneHandlerTest, AStageOfThreeScenesChainsEachStartOntoThePreviousEnd) {
    handler->LoadScenario("l0s0", std::vector<std::string>{"ChainA", "ChainB", "ChainC"}, {});
    Frames(1);

    SceneRoot* a = RootNamed("A");
    SceneRoot* b = RootNamed("B");
    SceneRoot* c = RootNamed("C");
    ASSERT_TRUE(a && b && c);
    ExpectNear(StartInWorld(*a), {0, 0, 0});
    ExpectNear(StartInWorld(*b), EndInWorld(*a));
    ExpectNear(StartInWorld(*c), EndInWorld(*b));
    // B is turned a quarter about y: its stored start (0, 0, -2) points along -x.
    ExpectNear(b->GetTransform()->GetPosition(), {2, 0, 10});
    // A ends at (0, 0, 10). B's turned start is (-2, 0, 0), so B stands at (0, 0, 10) - (-2, 0, 0)
    // = (2, 0, 10). Its end (0, 0, 6) turns to (6, 0, 0), which gives (8, 0, 10).
    ExpectNear(EndInWorld(*b), {8, 0, 10});
    EXPECT_THAT(handler->GetAllRootsForScenario("l0s0"), ElementsAre(a, b, c));

    // The next scenario continues where this one ended.
    handler->LoadScenario("next", "ChainA", {});
    Frames(1);
    const std::vector<SceneRoot*> next = handler->GetAllRootsForScenario("next");
    ASSERT_EQ(next.size(), 1u);
    // C starts at (8, 0, 10) with its own start at (1, 0, 0), so it stands at (7, 0, 10) and ends
    // at (7, 0, 14), where the new root must start.
    ExpectNear(StartInWorld(*next[0]), EndInWorld(*c));
}

TEST_F(SceneHandlerTest, TheLoadedCallbackRunsInTheFrameAfterTheLoadsNotInTheCall) {
    std::vector<std::uint64_t> calledAt;
    bool rootWasThere = false;
    std::uint64_t askedAt = 0;
    // Asking from an Update puts the request inside a running frame, whose number is noted for
    // comparison.
    GameObject::Create("Caller")->AddComponent<UpdateCaller>()->call = [&] {
        askedAt = engine::Time::FrameCount();
        handler->LoadScenario("l0s0", "ChainA", [&] {
            calledAt.push_back(engine::Time::FrameCount());
            rootWasThere = RootNamed("A") != nullptr;
        });
        // Still inside the same Update: the handler must not call back before LoadScenario
        // returns.
        EXPECT_THAT(calledAt, IsEmpty());
    };
    Frames(1);
    EXPECT_THAT(calledAt, IsEmpty());
    // The scene is there by the end of the frame that asked for it, one frame ahead of the
    // callback.
    ASSERT_NE(RootNamed("A"), nullptr);

    Frames(3);
    // The exact list also rules out a second call in the further frames.
    EXPECT_THAT(calledAt, ElementsAre(askedAt + 1));
    EXPECT_TRUE(rootWasThere);
}

TEST_F(SceneHandlerTest, ALoadAskedOutsideAFrameCallsBackInTheFrameAfterTheSceneLoaded) {
    int calls = 0;
    handler->LoadScenario("l0s0", "ChainA", [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    // This frame loads the scene; the callback waits for the next one.
    Frames(1);
    EXPECT_NE(RootNamed("A"), nullptr);
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneHandlerTest, UnloadingAKeyNeverLoadedOnlyCallsBackOneFrameLater) {
    int calls = 0;
    handler->UnloadScenario("l9s9", [&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
    // Further frames would show a callback that was run more than once.
    Frames(2);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneHandlerTest, UnloadAllWithNothingLoadedCallsBackOneFrameLater) {
    int calls = 0;
    handler->UnloadAll([&] { ++calls; });
    EXPECT_EQ(calls, 0);
    Frames(1);
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneHandlerTest, UnloadingAScenarioRemovesItsRootsAndScenesBeforeCallingBack) {
    handler->LoadScenario("l0s0", std::vector<std::string>{"ChainA", "ChainB"}, {});
    // Both scenarios are requested before a frame runs, and one frame is enough to load them.
    handler->LoadScenario("mini", "ChainC", {});
    Frames(1);
    bool goneAtCallback = false;
    // The state is sampled inside the callback, since checking after the frames would not show
    // whether the unload came first.
    handler->UnloadScenario("l0s0", [&] {
        goneAtCallback = !SceneManager::GetSceneByName("ChainA") &&
                         !SceneManager::GetSceneByName("ChainB") && !RootNamed("A");
    });
    Frames(2);
    EXPECT_TRUE(goneAtCallback);
    EXPECT_THAT(handler->GetAllRootsForScenario("l0s0"), IsEmpty());
    // Unloading one key leaves the scenes of the other scenario loaded.
    EXPECT_NE(SceneManager::GetSceneByName("ChainC"), nullptr);

    // An empty callback is accepted: the unload runs and nothing is called.
    handler->UnloadAll({});
    Frames(1);
    EXPECT_EQ(SceneManager::GetSceneByName("ChainC"), nullptr);
    EXPECT_THAT(handler->GetLoadedSceneNames(), IsEmpty());
}

// With no root to find the scenes by, the handler has to unload them from the names it keeps for
// the scenario.
TEST_F(SceneHandlerTest, AScenarioWithoutRootsStillHasItsScenesUnloaded) {
    handler->LoadScenario("bare", "Bare", {});
    Frames(1);
    // Without this check the final one would also pass if the scene had never loaded.
    ASSERT_NE(SceneManager::GetSceneByName("Bare"), nullptr);
    handler->UnloadScenario("bare", {});
    Frames(1);
    EXPECT_EQ(SceneManager::GetSceneByName("Bare"), nullptr);
}

TEST_F(SceneHandlerTest, ScenesOffTheBuildListAreRefusedAndLeftOutOfTheScenario) {
    engine::ScopedLogCapture log;
    int calls = 0;
    // The refused name comes first, so the test also shows that the names after it are still
    // loaded.
    handler->LoadScenario("l0s0", std::vector<std::string>{"Nowhere", "ChainA"}, [&] { ++calls; });
    Frames(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Nowhere"));
    EXPECT_THAT(handler->GetLoadedSceneNames().at("l0s0"), ElementsAre("ChainA"));
    // A refused scene does not hold back the callback, which runs once for the whole scenario.
    EXPECT_EQ(calls, 1);
}

TEST_F(SceneHandlerTest, WithOrientationTheNextRootFacesThePreviousEndDirection) {
    handler->SetUseOrientation(true);
    engine::RegisterSceneBuilder("Turning", [] {
        engine::SceneContent content;
        content.roots.push_back(GameObject::CreateDetached("Turning"));
        SceneRoot* marker = content.roots.back()->AddComponent<SceneRoot>();
        marker->SetEndPoint({0, 0, 5});
        marker->SetEndPointForward({1, 0, 0});
        return content;
    });
    // This replaces the list from SetUp, so just these two scenes can be loaded from here on.
    ASSERT_TRUE(SceneManager::SetBuildList({"Scenes/Tests/Turning", "Scenes/Tests/ChainC"}));
    handler->LoadScenario("l0s0", std::vector<std::string>{"Turning", "ChainC"}, {});
    Frames(1);
    SceneRoot* c = RootNamed("C");
    ASSERT_NE(c, nullptr);
    ExpectNear(c->GetTransform()->GetForward(), {1, 0, 0});
    // Facing +x turns C's own start (1, 0, 0) into (0, 0, -1). C therefore stands at (0, 0, 6),
    // and its start still meets the previous end at (0, 0, 5).
    ExpectNear(StartInWorld(*c), {0, 0, 5});
}

}  // namespace
