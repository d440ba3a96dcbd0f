/*
 * Plays a complete widget scene without a display and checks it at chosen moments. Input, headless
 * rendering and interface systems are set up for one screen size and the types are registered
 * before the scene loads, since the scene is built from them. The test then steps frames, taps
 * interface objects through the scripted input and reads texts, active flags and alpha. The checks
 * depend on the time that earlier steps used up, so changing one wait moves those after it.
 */
#include <cmath>
#include <memory>
#include <string>

#include "../widgets/WidgetAudio.h"
#include "core/ui/CoreUiTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/log/Log.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSetup.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "support/EngineTest.h"
#include "toolkit/demo/WidgetsDemo.h"
#include "toolkit/types/GameplayTypes.h"
#include "toolkit/widgets/PopUpFullScreenFade.h"

namespace {

using engine::GameObject;

// The shipped widget demo scene on a 1080 x 1920 screen, played headless with scripted taps.
class ToolkitWidgetsSceneTest : public testing_support::EngineTest {
protected:
    ToolkitWidgetsSceneTest() {
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // The input system owns the source after the move; this pointer serves to script the
        // screen and the taps.
        script = source.get();
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        engine::AddHeadlessRendering(GetEngine(), {1080, 1920});
        GetEngine().AddSystem<engine::UiSystem>();
        script->SetScreen(1, 1080, 1920, 0.0f);
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::UI::RegisterCoreUiTypes(types);
        QvGameplay::RegisterGameplayTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
    }

    // Rounds to whole frames of 0.02 s, so 0.8 s is 40 frames even if the float division falls
    // just short.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / 0.02f))); }
    // Presses and releases the middle of an interface object.
    void Tap(const char* path) {
        const engine::Rect rect = engine::RectTransform::Of(*GameObject::Find(path)).GetWorldRect();
        const engine::Vector2 at{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
        // The current frame has already run, so the press is set for the next one and the release
        // for the one after. The third frame leaves room for the reaction.
        const std::uint64_t frame = engine::Time::FrameCount() + 1;
        script->Press(frame, 1, at).Release(frame + 1, 1, at);
        Frames(3);
    }
    std::string TextOf(const char* path) {
        return GameObject::Find(path)->GetComponent<engine::Text>()->GetText();
    }
    // Looked up anew on each call because the fade comes and goes during the scene; null means
    // that none is there.
    QvGameplay::PopUpFullScreenFade* FullScreenFade() {
        return GameObject::Find("Canvas")
            ->GetComponentInChildren<QvGameplay::PopUpFullScreenFade>();
    }

    engine::ScriptedInputSource* script;
    toolkit_test::ScopedWidgetAudio sound;
};

TEST_F(ToolkitWidgetsSceneTest, RunsHeadlessWithEveryWidgetAtWork) {
    // Opened before the load, so errors and warnings from loading count in the final checks too.
    engine::ScopedLogCapture log;
    ASSERT_TRUE(engine::SceneManager::LoadScene("ToolkitWidgets"));
    Frames(2);
    auto* demo = GameObject::Find("Demo")->GetComponent<QvGameplay::WidgetsDemo>();
    ASSERT_NE(demo, nullptr);
    GameObject* panel = GameObject::Find("Canvas/Panel");
    auto* camera = GameObject::Find("Camera")->GetComponent<engine::Camera>();
    EXPECT_NEAR(camera->GetRect().width, 0.99728f, 1e-4f) << "fitted to the screen";
    EXPECT_LT(camera->GetTransform()->GetPosition().z, -5.0f) << "backed off to frame the posts";
    GameObject* indicator =
        GameObject::Find("Canvas/Indicators")->GetTransform()->GetChild(0)->GetGameObject();
    EXPECT_TRUE(indicator->IsActiveSelf()) << "the roamer starts off screen";
    // Local x is measured from the middle of the canvas: the left edge is at -1080 / 2 = -540, and
    // 70 further in is -470.
    EXPECT_NEAR(indicator->GetTransform()->GetLocalPosition().x, 70.0f - 540.0f, 1.0f)
        << "at the left edge, the edge buffer in";

    // The panel fades in; at the whole second 8 the timer's first action fades it out again.
    Seconds(0.8f);
    EXPECT_EQ(panel->GetComponent<engine::CanvasGroup>()->GetAlpha(), 1.0f);
    EXPECT_EQ(TextOf("Canvas/Timer"), "00:09");
    // About 2 s have now passed since the load, enough for the fade-out to finish and switch the
    // panel off.
    Seconds(1.2f);
    EXPECT_FALSE(panel->IsActiveSelf());
    Seconds(0.5f);
    EXPECT_EQ(TextOf("Canvas/Message"), "The <b>toolkit</b> widgets at <i>work</i>");
    EXPECT_EQ(TextOf("Canvas/Timer"), "00:07");
    EXPECT_FALSE(indicator->IsActiveSelf()) << "the roamer crosses the view";
    EXPECT_GT(GameObject::Find("Canvas/BeaconLabel")->GetTransform()->GetLocalPosition().y, 90.0f);

    Tap("Canvas/SoundToggle");
    // A single tap switches both music and effects off and shows the Off object.
    EXPECT_FALSE(sound.audio->music);
    EXPECT_FALSE(sound.audio->sfx);
    EXPECT_TRUE(GameObject::Find("Canvas/SoundToggle/Off")->IsActiveSelf());

    Tap("Canvas/PauseButton");
    EXPECT_TRUE(demo->IsPaused());
    const std::string paused = TextOf("Canvas/Timer");
    // Frames go on while the time scale is 0. A running timer would have dropped two seconds here,
    // so the unchanged text proves the pause.
    Seconds(2.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_EQ(TextOf("Canvas/Timer"), paused);
    // Taps are scheduled by frame number, not by game time, so this one still arrives while the
    // game is paused.
    Tap("Canvas/PauseButton");
    EXPECT_FALSE(demo->IsPaused());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);

    // At 5 the full-screen fade plays, at 2 the panel comes back, at 0 the count-down restarts.
    Seconds(1.5f);
    // Leaving out the pause, about 4.2 s have been played. The next waits bring this to about 7.7
    // s, when the fade is gone and the panel is back, and then to about 10.2 s, past the end of
    // the count.
    EXPECT_NE(FullScreenFade(), nullptr);
    Seconds(3.5f);
    EXPECT_EQ(FullScreenFade(), nullptr);
    EXPECT_TRUE(panel->IsActiveSelf());
    EXPECT_EQ(demo->CountDownsFinished(), 0);
    Seconds(2.5f);
    EXPECT_EQ(demo->CountDownsFinished(), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

}  // namespace
