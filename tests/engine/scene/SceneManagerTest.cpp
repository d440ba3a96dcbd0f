/*
 * Loads, unloads and reloads scenes through SceneManager and checks when the work takes effect and
 * in what order objects wake. Requests made between frames are carried out by the next Frames
 * call, so the tests follow the pattern request, run a frame, inspect. The fixture registers the
 * component types, the resource folder and one scene built in code, then gathers two records:
 * AwakeLog, shared by the Probe components, and loaded, filled by the SceneLoaded event. Scenes
 * are addressed by build list name or index, and Ref handles show whether objects of a replaced
 * scene are gone.
 */
#include "engine/scene/SceneManager.h"

#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/object/Scene.h"
#include "engine/resource/Resources.h"
#include "engine/scene/fixtures/ContentTypes.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"

using content_fixtures::AwakeLog;
using content_fixtures::Pace;
using content_fixtures::PressButton;
using content_fixtures::Probe;
using engine::GameObject;
using engine::LoadSceneMode;
using engine::Scene;
using engine::SceneManager;
using testing::ElementsAre;

namespace {

class SceneManagerTest : public testing_support::EngineTest {
protected:
    void SetUp() override {
        content_fixtures::RegisterContentTypes();
        engine::Resources::SetRootFolder(content_fixtures::ResourceFolder());
        // The log is shared between tests, so entries of an earlier test would break the exact
        // order checks.
        AwakeLog().clear();
        // The builder returns its objects in a SceneContent instead of placing them itself, and
        // the Probe has to wake once, when the scene is loaded.
        engine::RegisterSceneBuilder("Built", [] {
            engine::SceneContent content;
            content.roots.push_back(GameObject::CreateDetached("Made"));
            content.roots.back()->AddComponent<Probe>();
            return content;
        });
        // The handler captures this, so the token is kept to end the subscription before the
        // fixture dies.
        m_loadedToken =
            SceneManager::SceneLoaded().Subscribe([this](Scene& scene, LoadSceneMode mode) {
                loaded.push_back(scene.GetName() +
                                 (mode == LoadSceneMode::Single ? ":single" : ":additive"));
            });
    }
    // The event could outlive this fixture, so the handler is removed first, before the base class
    // tears down.
    void TearDown() override {
        SceneManager::SceneLoaded().Unsubscribe(m_loadedToken);
        EngineTest::TearDown();
    }

    // Null means either that no object was found at the path or that it has no Probe.
    static Probe* ProbeAt(std::string_view path) {
        GameObject* object = GameObject::Find(path);
        return object ? object->GetComponent<Probe>() : nullptr;
    }

    std::vector<std::string> loaded;

private:
    std::size_t m_loadedToken = 0;
};

TEST_F(SceneManagerTest, SceneFileLoadsAtTheFrameEndWakesInFileOrderAndLinksReferences) {
    ASSERT_TRUE(SceneManager::LoadScene("Level"));
    // The request is accepted but only queued, so nothing of the scene can be found before the
    // frame has run.
    EXPECT_EQ(GameObject::Find("Level"), nullptr);
    Frames(1);

    Scene* scene = SceneManager::GetActiveScene();
    ASSERT_EQ(scene->GetName(), "Level");
    EXPECT_EQ(scene->GetPath(), "Scenes/Level");
    EXPECT_EQ(scene->GetBuildIndex(), 0);
    // Parents wake before their children, and Sleeper is missing because it is inactive in the
    // scene.
    EXPECT_THAT(AwakeLog(), ElementsAre("Level.Awake", "Shelf.Awake", "Slot.Awake"));
    EXPECT_THAT(loaded, ElementsAre("Level:single"));

    Probe* level = ProbeAt("Level");
    Probe* shelf = ProbeAt("Level/Shelf");
    Probe* slot = ProbeAt("Level/Shelf/Slot");
    ASSERT_TRUE(level && shelf && slot);
    EXPECT_TRUE(level->sawCanvasAtAwake);
    // The two references cross the hierarchy in both directions: Level points down to a component
    // in Slot, and Shelf points up to the Level object. Both need the whole scene to exist before
    // they are linked.
    EXPECT_EQ(level->m_partner.Get(), slot);
    EXPECT_EQ(shelf->m_target.Get(), level->GetGameObject());
    EXPECT_EQ(level->m_count, 2);
    EXPECT_EQ(level->m_curve.Evaluate(1.5f), 0.0f);
    EXPECT_EQ(shelf->m_pace, Pace::Fast);
    EXPECT_EQ(slot->m_pace, Pace::Fast);
    EXPECT_EQ(shelf->m_offset, engine::Vector3(1.0f, 2.0f, 3.0f));
    EXPECT_EQ(shelf->m_tint.ToColor32(), (engine::Color32{255, 0, 0, 128}));
    EXPECT_THAT(shelf->m_values, ElementsAre(3, 1, 2));
    GameObject* shelfObject = shelf->GetGameObject();
    EXPECT_EQ(shelfObject->GetTag(), "Shelf");
    EXPECT_EQ(shelfObject->GetLayer(), 6);
    EXPECT_NEAR(shelfObject->GetTransform()->GetLocalEulerAngles().y, 90.0f, 1e-3f);
    EXPECT_EQ(shelfObject->GetTransform()->GetLocalScale(), engine::Vector3(2.0f));

    ASSERT_EQ(scene->GetRootCount(), 3u);
    // Roots keep a fixed order, so the inactive object can be taken by index. It is loaded with
    // its components, but its Probe stays asleep until the object is activated.
    GameObject* sleeper = scene->GetRoot(2);
    EXPECT_EQ(sleeper->GetName(), "Sleeper");
    EXPECT_FALSE(sleeper->IsActiveSelf());
    EXPECT_FALSE(sleeper->GetComponent<Probe>()->IsAwake());
}

TEST_F(SceneManagerTest, ButtonPressRunsItsPersistentCallsInOrder) {
    SceneManager::LoadScene("Level");
    Frames(1);
    auto* button = GameObject::Find("Canvas/NextButton")->GetComponent<PressButton>();
    ASSERT_EQ(button->m_onClick.GetPersistentCalls().size(), 3u);

    button->Click();

    // The count was 2 after loading, so the click adds 5.
    EXPECT_EQ(ProbeAt("Level")->m_count, 7);
    EXPECT_EQ(ProbeAt("Level/Shelf")->m_pointedAt.Get(), button->GetGameObject());
    GameObject* sleeper = GameObject::Find("Sleeper");
    ASSERT_NE(sleeper, nullptr);
    // Sleeper wakes only now, as the press activates it, and its entry therefore follows those of
    // the load. Its Probe ends up awake but disabled, which depends on the calls running in order.
    EXPECT_THAT(AwakeLog(),
                ElementsAre("Level.Awake", "Shelf.Awake", "Slot.Awake", "Sleeper.Awake"));
    EXPECT_FALSE(sleeper->GetComponent<Probe>()->IsEnabled());
}

TEST_F(SceneManagerTest, AdditiveLoadsOfOneFrameCompleteInRequestOrderEachFullyAwake) {
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    SceneManager::LoadScene("Level", LoadSceneMode::Additive);
    Frames(1);

    // Both entries of Extra come before the first of Level: one scene wakes completely before the
    // next one starts, even though both finish in the same frame.
    EXPECT_THAT(AwakeLog(), ElementsAre("ExtraRoot.Awake", "ExtraChild.Awake", "Level.Awake",
                                        "Shelf.Awake", "Slot.Awake"));
    EXPECT_THAT(loaded, ElementsAre("Extra:additive", "Level:additive"));
    // Additive loads leave the active scene alone, so it is still the one the test started with.
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Untitled");
    EXPECT_NE(SceneManager::GetSceneByName("Extra"), nullptr);
}

TEST_F(SceneManagerTest, HeldActivationStopsAtNinetyPercentUntilAllowed) {
    SceneManager::LoadScene("Extra");
    // Extra is loaded first so that the held load has a scene it must leave in place.
    Frames(1);
    auto operation = SceneManager::LoadSceneAsync("Level");
    ASSERT_NE(operation, nullptr);
    // Activation has to be held before the next frame runs, since an unhindered load would
    // complete in it.
    operation->SetAllowSceneActivation(false);
    Frames(3);

    // Progress stays at 0.9 however many frames pass, and the scene cannot be found by name while
    // it waits.
    EXPECT_FLOAT_EQ(operation->GetProgress(), 0.9f);
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(SceneManager::GetSceneByName("Level"), nullptr);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Extra");

    bool completed = false;
    // Registered while the operation is still pending; the lambda refers to a local, which is
    // alive during the frame that calls it.
    operation->OnCompleted([&completed](const engine::AsyncOperation&) { completed = true; });
    operation->SetAllowSceneActivation(true);
    Frames(1);

    EXPECT_TRUE(completed);
    EXPECT_TRUE(operation->IsDone());
    EXPECT_FLOAT_EQ(operation->GetProgress(), 1.0f);
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Level");
    // The old scene of a single load goes away at activation, not at the request, as the check for
    // Extra above the release shows.
    EXPECT_EQ(SceneManager::GetSceneByName("Extra"), nullptr);
}

TEST_F(SceneManagerTest, UnloadTakesTheLoadedCopyWhileTheSameNameLoadsAgain) {
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    Frames(1);
    Scene* first = SceneManager::GetSceneByName("Extra");
    // The handle is copied now because the scene behind the pointer is destroyed by the unload.
    const std::uint64_t firstHandle = first->GetHandle();
    // The Ref turns false when its Probe is destroyed, which a plain pointer could not show.
    engine::Ref<Probe> oldRoot = ProbeAt("ExtraRoot");

    auto unload = SceneManager::UnloadSceneAsync("Extra");
    ASSERT_NE(unload, nullptr);
    {
        engine::ScopedLogCapture capture;
        // The one loaded copy is already being unloaded, so a second request finds nothing to take
        // and returns null.
        EXPECT_EQ(SceneManager::UnloadSceneAsync("Extra"), nullptr);
    }
    // Requested in the same frame as the unload and under the same name: the unload must keep to
    // the old copy and leave this one alone.
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    Frames(1);

    EXPECT_TRUE(unload->IsDone());
    EXPECT_FALSE(oldRoot);
    Scene* second = SceneManager::GetSceneByName("Extra");
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second->GetHandle(), firstHandle);
    // Counting over the engine's scenes catches a leftover copy that a lookup by name, which
    // returns a single scene, could hide.
    int copies = 0;
    for (const auto& scene : GetEngine().GetScenes()) {
        copies += scene->GetName() == "Extra";
    }
    EXPECT_EQ(copies, 1);
}

TEST_F(SceneManagerTest, ReloadReplacesTheActiveSceneAndKeepsPersistentObjects) {
    SceneManager::LoadScene("Level");
    Frames(1);
    GameObject* keeper = GameObject::Create("Keeper");
    engine::DontDestroyOnLoad(keeper);
    engine::Ref<Probe> before = ProbeAt("Level");
    // Differs from the 2 stored in the scene file, so the check after the reload tells a fresh
    // object from a kept one.
    before->m_count = 40;

    ASSERT_TRUE(SceneManager::ReloadActiveScene());
    Frames(1);

    EXPECT_FALSE(before);
    EXPECT_EQ(ProbeAt("Level")->m_count, 2);
    // The same pointer is expected, so the object itself survives and is not created again. The
    // scene that holds it does not appear in GetScenes, hence the size of 1 below.
    EXPECT_EQ(GameObject::Find("Keeper"), keeper);
    EXPECT_EQ(GetEngine().GetScenes().size(), 1u);
    EXPECT_THAT(loaded, ElementsAre("Level:single", "Level:single"));
}

TEST_F(SceneManagerTest, TemplateInstancesInAScenePointIntoThemselves) {
    SceneManager::LoadScene("Other");
    Frames(1);
    Probe* crate = ProbeAt("CrateA");
    ASSERT_NE(crate, nullptr);
    GameObject* lid = GameObject::Find("CrateA/Lid");
    // The partner must be the Probe of this instance's own lid, not one belonging to the template.
    EXPECT_EQ(crate->m_partner.Get(), lid->GetComponent<Probe>());
    // An object outside the instance can refer to a part inside it as well.
    EXPECT_EQ(ProbeAt("OtherRoot")->m_target.Get(), lid);
    EXPECT_NE(GameObject::Find("CrateA/Sticker"), nullptr);
    EXPECT_EQ(crate->GetTransform()->GetPosition(), engine::Vector3(5.0f, 0.0f, 0.0f));

    lid->GetComponent<PressButton>()->Click();
    EXPECT_EQ(crate->m_count, 1);
}

TEST_F(SceneManagerTest, BuildListNamesAndRefusedNames) {
    // The position in this list is the build index: Level is 0 and Built is 3.
    EXPECT_THAT(SceneManager::GetBuildSceneNames(),
                ElementsAre("Level", "Other", "Extra", "Built", "Broken"));
    EXPECT_TRUE(SceneManager::CanLoadScene("Extra"));
    engine::ScopedLogCapture capture;
    // Only the bare name is accepted: a full path, a path with dots and a leading slash are
    // refused although a scene called Level exists.
    for (const char* name : {"Scenes/Level", "../Scenes/Level", "/Scenes/Level", "Missing", ""}) {
        EXPECT_FALSE(SceneManager::CanLoadScene(name)) << name;
        EXPECT_FALSE(SceneManager::LoadScene(name)) << name;
    }
    EXPECT_TRUE(
        capture.Contains(engine::LogLevel::Error, "'../Scenes/Level' is not on the build list"));
    EXPECT_FALSE(SceneManager::SetBuildList({"Scenes/../Secret"}));
    // Scenes are requested by the last part of their path, so two entries ending in Level would be
    // ambiguous and the list is refused.
    EXPECT_FALSE(SceneManager::SetBuildList({"A/Level", "B/Level"}));
}

TEST_F(SceneManagerTest, SceneBuiltInCodeLoadsLikeAFile) {
    SceneManager::LoadScene(3, LoadSceneMode::Additive);
    Frames(1);
    EXPECT_THAT(AwakeLog(), ElementsAre("Made.Awake"));
    EXPECT_EQ(SceneManager::GetSceneByName("Built")->GetBuildIndex(), 3);
}

TEST_F(SceneManagerTest, BrokenSceneFailsWithTheFileNamedAndLeavesTheLoadedScenes) {
    SceneManager::LoadScene("Extra");
    Frames(1);
    engine::ScopedLogCapture capture;
    // A broken scene still yields an operation; the failure shows on it after the frame in which
    // the load is carried out.
    auto operation = SceneManager::LoadSceneAsync("Broken");
    Frames(1);

    EXPECT_TRUE(operation->HasFailed());
    EXPECT_THAT(operation->GetError(),
                testing::HasSubstr("Scenes/Broken.json: object 'Broken', component Tests.Missing: "
                                   "unknown type 'Tests.Missing'"));
    EXPECT_TRUE(capture.Contains(engine::LogLevel::Error, "Scenes/Broken.json"));
    // The default mode would replace Extra, but a load that fails must not unload anything.
    EXPECT_EQ(SceneManager::GetActiveScene()->GetName(), "Extra");
}

TEST_F(SceneManagerTest, CheckingTheBuildScenesReportsEachBadOne) {
    const std::vector<std::string> errors = SceneManager::CheckBuildScenes();
    // Of the five scenes on the build list only Broken is reported, and the empty AwakeLog below
    // shows that checking wakes no Probe.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_THAT(errors[0], testing::HasSubstr("Scenes/Broken.json: object 'Broken', component "
                                              "Tests.Missing: unknown type 'Tests.Missing'"));
    EXPECT_TRUE(AwakeLog().empty());
}

TEST_F(SceneManagerTest, TimeSinceLevelLoadCountsFromTheLastSingleLoad) {
    Frames(5);
    // With no single load so far, the count runs from the start of the engine.
    EXPECT_NEAR(engine::Time::TimeSinceLevelLoad(), engine::Time::ScaledTime(), 1e-6);
    SceneManager::LoadScene("Level");
    // The load completes at the end of this frame, so its time is not counted. The three frames
    // after it give 3 x 0.02 = 0.06 s.
    Frames(1);
    Frames(3);
    EXPECT_NEAR(engine::Time::TimeSinceLevelLoad(), 0.06f, 1e-5);
    SceneManager::LoadScene("Extra", LoadSceneMode::Additive);
    Frames(2);
    // The additive load does not restart the count: 3 + 2 frames of 0.02 s make 0.10 s.
    EXPECT_NEAR(engine::Time::TimeSinceLevelLoad(), 0.10f, 1e-5);
}

}  // namespace
