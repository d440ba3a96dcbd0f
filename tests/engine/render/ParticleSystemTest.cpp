/*
 * Steps particle systems through fixed frames and checks how many particles live, where they move
 * and how they are drawn. Burst prepares settings for a system that waits for Play, and Make puts
 * it on a new object, under a parent if one is given. Play emits the burst at time zero at once;
 * the frames after it age the particles and emit later ones. Stop and Emit also take effect
 * without a frame.
 */
#include "RenderTestSupport.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"

using engine::GameObject;
using engine::ParticleSettings;
using engine::ParticleSystem;

namespace {

// Frames of 0.1 s.
class ParticleSystemTest : public render_test::HeadlessRenderTest {
protected:
    ParticleSystemTest() { SetFrameSeconds(0.1); }

    ParticleSystem& Make(ParticleSettings settings, GameObject* parent = nullptr) {
        GameObject* object =
            GameObject::Create("Effect", parent ? parent->GetTransform() : nullptr);
        return *object->AddComponent<ParticleSystem>(std::move(settings));
    }

    static ParticleSettings Burst(int count) {
        ParticleSettings settings;
        settings.playOnAwake = false;
        // Half a second is five frames, for the particles as well as for the run.
        settings.startLifetime = 0.5f;
        settings.duration = 0.5f;
        settings.bursts = {{0.0f, count}};
        return settings;
    }
};

TEST_F(ParticleSystemTest, ABurstLivesForItsLifetime) {
    ParticleSystem& effect = Make(Burst(12));
    Frames(1);
    EXPECT_EQ(effect.GetParticleCount(), 0) << "not playing on awake";
    effect.Play();
    EXPECT_EQ(effect.GetParticleCount(), 12);
    // After four frames the particles are 0.4 s old and still alive; the fifth brings them to 0.5
    // s and removes them.
    Frames(4);
    EXPECT_EQ(effect.GetParticleCount(), 12);
    Frames(1);
    EXPECT_EQ(effect.GetParticleCount(), 0);
    EXPECT_FALSE(effect.IsPlaying()) << "its run of 0.5 s is over";
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSettings settings = Burst(1);
    settings.startSpeed = 0.0f;
    // The particle must outlive the ten frames, or there would be no position left to measure.
    settings.startLifetime = 5.0f;
    ParticleSystem& effect = Make(settings);
    effect.Play();
    // Velocity changes before position, so the first frame already drops 0.0981. The other order
    // would sum 0 to 9 and end at -4.41 instead of -5.40.
    Frames(10);
    // Stepped Euler over ten 0.1 s steps: 9.81 * 0.01 * (1 + ... + 10).
    EXPECT_NEAR(effect.GetBounds().center.y, -9.81f * 0.01f * 55.0f, 1e-3f);
}

TEST_F(ParticleSystemTest, LoopingRunsBurstAgainAndRateEmitsSteadily) {
    ParticleSettings settings = Burst(3);
    settings.looping = true;
    settings.duration = 0.5f;
    // Nothing dies within the second that is simulated, so the counts are totals of what was
    // emitted.
    settings.startLifetime = 10.0f;
    ParticleSystem& looping = Make(settings);
    ParticleSettings steady;
    steady.rateOverTime = 20.0f;
    steady.startLifetime = 10.0f;
    ParticleSystem& stream = Make(steady);  // plays on awake
    looping.Play();
    Frames(10);
    EXPECT_EQ(looping.GetParticleCount(), 3 * 3) << "at 0, 0.5 and 1 s";
    // 20 per second over ten frames of 0.1 s.
    EXPECT_EQ(stream.GetParticleCount(), 20);
}

TEST_F(ParticleSystemTest, StopKeepsLiveParticlesUnlessCleared) {
    ParticleSettings settings = Burst(5);
    settings.maxParticles = 4;
    ParticleSystem& effect = Make(settings);
    effect.Play();
    EXPECT_EQ(effect.GetParticleCount(), 4) << "capped";
    effect.Stop();
    Frames(1);
    EXPECT_EQ(effect.GetParticleCount(), 4);
    // The four live particles already fill the limit, so Emit adds none.
    effect.Emit(2);
    EXPECT_EQ(effect.GetParticleCount(), 4);
    // The first argument includes the children, the second also removes live particles.
    effect.Stop(true, true);
    EXPECT_EQ(effect.GetParticleCount(), 0);
}

TEST_F(ParticleSystemTest, PlayAndStopReachChildren) {
    ParticleSystem& parent = Make(Burst(1));
    ParticleSystem& child = Make(Burst(2), parent.GetGameObject());
    parent.Play();
    EXPECT_TRUE(child.IsPlaying());
    EXPECT_EQ(child.GetParticleCount(), 2);
    parent.Stop(true, true);
    EXPECT_FALSE(child.IsPlaying());
    EXPECT_EQ(child.GetParticleCount(), 0);
    // Passing false leaves the children out.
    parent.Play(false);
    EXPECT_FALSE(child.IsPlaying());
}

TEST_F(ParticleSystemTest, LiveParticlesAreDrawnAsOneBillboardBatch) {
    // The plan has nothing to draw without a camera.
    GameObject::Create("Camera")->AddComponent<engine::Camera>()->GetTransform()->SetPosition(
        {0, 0, -10});
    ParticleSystem& effect = Make(Burst(7));
    effect.Play();
    Frames(1);
    const engine::FramePlan& plan = GetRender().GetLastPlan();
    ASSERT_EQ(plan.batches.size(), 1u);
    EXPECT_EQ(plan.batches[0].mode, engine::VertexMode::Billboard);
    // Each particle is a quad of four vertices, so seven of them share one mesh of 28.
    EXPECT_EQ(plan.batches[0].mesh->GetVertexCount(), 7u * 4u);
}

}  // namespace
