/*
 * Checks two small widgets by their visible effect: the sound toggle by its on and off objects and
 * the switches of the audio service, the time stopper by the global time scale. The toggle tests
 * differ in whether an audio service is registered before the widget's first frame. The time
 * stopper test follows the scale that an instance remembers when created and puts back when
 * destroyed.
 */
#include "WidgetAudio.h"
#include "engine/object/Objects.h"
#include "engine/time/Time.h"
#include "support/EngineTest.h"
#include "toolkit/widgets/SoundToggleWidget.h"
#include "toolkit/widgets/TimeStopper.h"

namespace {

using engine::GameObject;

class SoundToggleWidgetTest : public testing_support::EngineTest {
protected:
    QvGameplay::SoundToggleWidget* MakeToggle() {
        GameObject* object = GameObject::Create("Toggle");
        auto* toggle = object->AddComponent<QvGameplay::SoundToggleWidget>();
        // Both objects are assigned before the frame in which the widget first shows its state.
        toggle->m_on = GameObject::Create("On", object->GetTransform());
        toggle->m_off = GameObject::Create("Off", object->GetTransform());
        Frames(1);
        return toggle;
    }
};

TEST_F(SoundToggleWidgetTest, ThePressFlipsMusicAndEffectsTogether) {
    toolkit_test::ScopedWidgetAudio sound;
    // Music and effects start out different. Flipping each by itself would turn effects on at the
    // first press; instead both end off, then both on.
    sound.audio->sfx = false;
    auto* toggle = MakeToggle();
    EXPECT_TRUE(toggle->m_on->IsActiveSelf());
    EXPECT_FALSE(toggle->m_off->IsActiveSelf());
    toggle->OnMusicTooglePressed();
    EXPECT_FALSE(sound.audio->music);
    EXPECT_FALSE(sound.audio->sfx);
    EXPECT_FALSE(toggle->m_on->IsActiveSelf());
    EXPECT_TRUE(toggle->m_off->IsActiveSelf());
    toggle->OnMusicTooglePressed();
    EXPECT_TRUE(sound.audio->music);
    EXPECT_TRUE(sound.audio->sfx);
    EXPECT_TRUE(toggle->m_on->IsActiveSelf());
}

TEST_F(SoundToggleWidgetTest, WithoutTheAudioServiceItShowsOffAndThePressIsHarmless) {
    auto* toggle = MakeToggle();
    toggle->OnMusicTooglePressed();
    EXPECT_FALSE(toggle->m_on->IsActiveSelf());
    EXPECT_TRUE(toggle->m_off->IsActiveSelf());
}

class TimeStopperTest : public testing_support::EngineTest {};

TEST_F(TimeStopperTest, HoldsTimeStillWhileItExistsAndTwoInARowEndAtZero) {
    engine::Time::SetTimeScale(0.5f);
    auto* first = GameObject::Create("First")->AddComponent<TimeStopper>();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    // A change from outside lasts only until the next frame, and it is not what comes back later:
    // the 0.5 found at creation is.
    engine::Time::SetTimeScale(1.0f);
    Frames(1);
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "set again every frame";
    engine::DestroyImmediate(first->GetGameObject());
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);

    // One remembers 0.5 and two remembers the 0 that one had set, so destroying them in order of
    // creation gives 0.5 and then 0.
    auto* one = GameObject::Create("One")->AddComponent<TimeStopper>();
    auto* two = GameObject::Create("Two")->AddComponent<TimeStopper>();
    engine::DestroyImmediate(one->GetGameObject());
    EXPECT_EQ(engine::Time::TimeScale(), 0.5f);
    engine::DestroyImmediate(two->GetGameObject());
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f) << "the second remembered the first's 0";
}

}  // namespace
