/*
 * Runs the capture scene from its loaded assets to the overlay and back, driving it with scripted
 * touches and judging it by component state and by captured pictures. Setup opens the window, adds
 * input and UI, registers the types and only then loads the scene. Helpers schedule a touch for
 * the coming frame and run that frame, so its effects can be checked on return. Player, timeline
 * and video are looked up anew on each use, because reloading the scene replaces them.
 */
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "core/ui/CoreUiTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/log/Log.h"
#include "engine/object/Objects.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/RenderSetup.h"
#include "engine/resource/Resources.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"
#include "game/capture/CPIAnimationPlayer.h"
#include "game/capture/CPICanvas.h"
#include "game/capture/CPICompletedEvent.h"
#include "game/capture/CPIFTUE.h"
#include "game/capture/CaptureTypes.h"
#include "support/EngineTest.h"
#include "support/OffscreenWindow.h"
#include "toolkit/input/InputTypes.h"
#include "toolkit/types/GameplayTypes.h"

namespace {

using engine::GameObject;

// The shipped capture scene in real GL frames (SDL's offscreen driver, no display) in a hidden
// portrait window, touched by a scripted finger.
class CaptureSceneTest : public testing_support::EngineTest {
protected:
    static constexpr int kWidth = 270;
    static constexpr int kHeight = 480;

    void SetUp() override {
        engine::WindowedRendering added;
        testing_support::OpenOffscreenWindow(GetEngine(), kWidth, kHeight, added);
        // A skip or fatal failure inside the helper returns only from the helper, so it has to be
        // checked here; otherwise setup would go on without a usable window.
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        m_render = added.render;
        auto source = std::make_unique<engine::ScriptedInputSource>();
        // The raw pointer is taken before the source is moved into the input system, which owns it
        // from then on. The tests keep steering the source through this pointer.
        m_finger = source.get();
        m_finger->SetScreen(1, kWidth, kHeight, 0.0f);
        GetEngine().AddSystem<engine::InputSystem>(std::move(source));
        GetEngine().AddSystem<engine::UiSystem>();
        // Types are registered before the scene is loaded, since its components are created from
        // their registered types.
        engine::TypeRegistry& types = engine::TypeRegistry::Global();
        engine::RegisterEngineTypes(types);
        QvCore::UI::RegisterCoreUiTypes(types);
        QvGameplay::RegisterInputTypes(types);
        QvGameplay::RegisterGameplayTypes(types);
        RegisterCaptureTypes(types);
        engine::Resources::SetRootFolder(engine::LocateResourceRoot());
        ASSERT_TRUE(engine::SceneManager::LoadScene("CaptureScene"));
        Frames(2);
        ASSERT_NE(Player(), nullptr);
        Seconds(0.4f);  // the hint fades in
    }

    // Rounds instead of truncating, as 0.02 has no exact float form: 0.4 s must give 20 frames
    // even if the quotient falls just below 20.
    void Seconds(float seconds) { Frames(static_cast<int>(std::lround(seconds / 0.02f))); }

    engine::PixelImage Picture() {
        // Taking a picture advances the scene by one frame, so that what is captured has been
        // drawn after the latest changes.
        Frames(1);
        engine::PixelImage frame;
        EXPECT_TRUE(m_render->CaptureFrame(frame));
        return frame;
    }
    // Share of pixels that differ between two frames of the same size.
    static double Changed(const engine::PixelImage& a, const engine::PixelImage& b) {
        // An empty picture, as left by a failed capture, is refused here too, which also keeps the
        // division below from having a zero divisor.
        if (a.pixels.size() != b.pixels.size() || a.pixels.empty()) {
            ADD_FAILURE() << "frames of different sizes";
            return 1.0;
        }
        std::size_t changed = 0;
        // Pixels take four bytes each; the first three are compared and the fourth, alpha, is
        // ignored.
        for (std::size_t i = 0; i < a.pixels.size(); i += 4) {
            changed += a.pixels[i] != b.pixels[i] || a.pixels[i + 1] != b.pixels[i + 1] ||
                       a.pixels[i + 2] != b.pixels[i + 2];
        }
        return static_cast<double>(changed) / static_cast<double>(a.pixels.size() / 4);
    }
    // Whether the scene moves over the next half second.
    bool Moving() {
        const engine::PixelImage before = Picture();
        Seconds(0.5f);
        // At 270 by 480 a picture has 129600 pixels, so at least 130 must differ to count as
        // movement; a few stray pixels do not. The check itself moves the scene on by 27 frames,
        // which callers have to allow for in their timing.
        return Changed(before, Picture()) > 0.001;
    }

    void Press(engine::Vector2 at = {kWidth / 2.0f, kHeight / 2.0f}) {
        // The event is stamped with the next frame's number and that frame is run at once, so the
        // press has been handled when this returns. The finger stays down until Release is called.
        m_finger->Press(engine::Time::FrameCount() + 1, 1, at);
        Frames(1);
    }
    void Release(engine::Vector2 at = {kWidth / 2.0f, kHeight / 2.0f}) {
        m_finger->Release(engine::Time::FrameCount() + 1, 1, at);
        Frames(1);
    }
    void Tap(const char* path) {
        // The centre of the world rect serves directly as the touch point, so this suits canvases
        // whose world units are screen pixels. The path must name an existing object, as the
        // result is dereferenced unchecked.
        const engine::Rect rect = engine::RectTransform::Of(*GameObject::Find(path)).GetWorldRect();
        const engine::Vector2 at{rect.x + rect.width / 2.0f, rect.y + rect.height / 2.0f};
        Press(at);
        Release(at);
    }

    static CPIAnimationPlayer* Player() { return engine::FindObjectOfType<CPIAnimationPlayer>(); }
    static engine::PlayableDirector& Timeline() {
        return *GameObject::Find("Animated/Timeline")->GetComponent<engine::PlayableDirector>();
    }
    static engine::VideoPlayer& Video() {
        return *GameObject::Find("Animated/Video")->GetComponent<engine::VideoPlayer>();
    }
    static float HintAlpha() {
        return GameObject::Find("Canvas/Hint/Fade")
            ->GetComponent<engine::CanvasGroup>()
            ->GetAlpha();
    }
    static bool OverlayShown() {
        return engine::FindObjectOfType<CPICanvas>()->m_levelCompleteScreen->IsActiveInHierarchy();
    }
    // Compares exactly, so it may be called only when no ramp is under way.
    static void ExpectAnimatorSpeeds(float speed) {
        for (const auto& animator : Player()->GetAnimators()) {
            EXPECT_EQ(animator->GetSpeed(), speed) << animator->GetGameObject()->GetName();
        }
    }

    engine::RenderSystem* m_render = nullptr;
    engine::ScriptedInputSource* m_finger = nullptr;
};

TEST_F(CaptureSceneTest, PlaysWhileAFingerIsDownAndStopsWhenItLifts) {
    engine::ScopedLogCapture log;
    CPIAnimationPlayer& player = *Player();
    EXPECT_EQ(player.GetAnimators().size(), 4u);
    EXPECT_EQ(player.GetDirectors().size(), 1u);
    EXPECT_EQ(player.GetVideos().size(), 1u);
    EXPECT_FALSE(OverlayShown());

    // Still before a touch, the hint faded in.
    EXPECT_FALSE(Moving());
    ExpectAnimatorSpeeds(0.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_EQ(Timeline().GetState(), engine::PlayState::Stopped);
    EXPECT_FALSE(Video().IsPlaying());
    EXPECT_EQ(HintAlpha(), 1.0f);

    // The first touch plays the timeline outright, with no time-scale ramp.
    Press();
    EXPECT_EQ(Timeline().GetState(), engine::PlayState::Playing);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Video().IsPlaying());
    // Half a second outlasts both the speed ramp and the hint's fade out, so both can be compared
    // exactly.
    Seconds(0.5f);
    ExpectAnimatorSpeeds(1.0f);
    EXPECT_EQ(HintAlpha(), 0.0f);
    EXPECT_TRUE(Moving());

    // The release ramps everything down; once the ramp has ended the picture stands still and so
    // does the timeline, frozen with the time scale.
    Release();
    // Partway through the ramp the time scale must lie strictly between its ends, which tells a
    // ramp from a sudden stop.
    Seconds(0.25f);
    EXPECT_GT(engine::Time::TimeScale(), 0.0f);
    EXPECT_LT(engine::Time::TimeScale(), 1.0f);
    Seconds(0.3f);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    ExpectAnimatorSpeeds(0.0f);
    EXPECT_FALSE(Video().IsPlaying());
    Seconds(0.3f);  // the hint's fade in, in real time
    // Read before Moving runs its 27 frames, so the equality below covers a stretch in which a
    // running timeline would have advanced.
    const double frozenAt = Timeline().GetTime();
    EXPECT_FALSE(Moving());
    EXPECT_EQ(Timeline().GetTime(), frozenAt);

    // A later touch ramps the time scale up instead of restarting the timeline.
    Press();
    Seconds(0.25f);
    EXPECT_GT(engine::Time::TimeScale(), 0.0f);
    EXPECT_LT(engine::Time::TimeScale(), 1.0f);
    // The timeline had played for more than a second before it froze. Restarted by this touch, it
    // would be at less than 0.3 s by now, so a later time proves that it resumed.
    EXPECT_GT(Timeline().GetTime(), frozenAt);
    Seconds(0.3f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_TRUE(Moving());
    Release();
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0u);
}

TEST_F(CaptureSceneTest, TheEndMarkerShowsTheOverlayAndContinueReloadsTheScene) {
    engine::ScopedLogCapture log;
    Press();
    // The finger stays down throughout, so the timeline runs at full speed. It ends between the
    // two checks, after 5.0 s and before 6.2 s.
    Seconds(5.0f);
    EXPECT_FALSE(OverlayShown());
    EXPECT_FALSE(GameObject::Find("Animated/Fruit")
                     ->GetTransform()
                     ->Find("Apple")
                     ->GetGameObject()
                     ->IsActiveSelf())
        << "the timeline's middle marker ended the fruit's fall";
    Seconds(1.2f);
    ASSERT_EQ(Timeline().GetState(), engine::PlayState::Stopped) << "played to its end";
    EXPECT_TRUE(OverlayShown());
    // The argument makes the search include inactive objects; the hint is expected to be inactive
    // by now and a plain search would miss it.
    EXPECT_FALSE(engine::FindObjectOfType<CPIFTUE>(true)->GetGameObject()->IsActiveSelf());
    EXPECT_FALSE(Player()->IsEnabled());

    // Touches change nothing any more: the release ramps nothing down.
    Release();
    Seconds(1.0f);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ExpectAnimatorSpeeds(1.0f);

    // Kept only to compare addresses after the reload; the object it points to belongs to the old
    // scene and must not be used then.
    const CPIAnimationPlayer* before = Player();
    Tap("Canvas/LevelComplete/Panel/ContinueButton");
    // The reload is given two frames to replace the scene before anything is looked up again.
    Frames(2);
    ASSERT_NE(Player(), nullptr);
    EXPECT_NE(Player(), before) << "a new copy of the scene";
    EXPECT_FALSE(OverlayShown());
    EXPECT_TRUE(Player()->IsEnabled());
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    ExpectAnimatorSpeeds(0.0f);
    EXPECT_EQ(Timeline().GetState(), engine::PlayState::Stopped);
    Seconds(0.4f);  // the hint fades in again
    EXPECT_FALSE(Moving());
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0u);
}

TEST_F(CaptureSceneTest, ContinueRestoresTheTimeScaleWhenTheSceneCompletedWhileStopped) {
    Press();
    Seconds(0.5f);
    Release();
    // One second covers the whole ramp down, so the time scale is exactly 0 when the scene is
    // completed.
    Seconds(1.0f);
    ASSERT_EQ(engine::Time::TimeScale(), 0.0f);
    // An animation event of the scene completes it while everything stands still.
    CPICompletedEvent::SendLevelCompleteEvent();
    Frames(1);
    ASSERT_TRUE(OverlayShown());
    // The button has to work at time scale 0, and the new scene must not inherit that value, since
    // it is global and survives the reload.
    Tap("Canvas/LevelComplete/Panel/ContinueButton");
    Frames(2);
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(OverlayShown());
    Press();
    // Had the old player's touch history carried over, this press would ramp the time scale
    // instead of starting the timeline.
    EXPECT_EQ(Timeline().GetState(), engine::PlayState::Playing) << "the first touch again";
}

}  // namespace
