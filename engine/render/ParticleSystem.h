#pragma once

#include <cstdint>
#include <memory>
#include <random>
#include <vector>

#include "engine/reflect/ReflectFwd.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

// `count` particles released `time` seconds into each run.
struct ParticleBurst {
    static void Reflect(TypeBuilder<ParticleBurst>& t);

    float time = 0.0f;
    int count = 10;
};

// How an effect emits and moves its particles. Speeds in units per second, sizes in units.
struct ParticleSettings {
    static void Reflect(TypeBuilder<ParticleSettings>& t);

    float duration = 1.0f;  // seconds of one run
    bool looping = false;
    bool playOnAwake = true;
    float startLifetime = 1.0f;
    float startSpeed = 3.0f;
    float startSize = 0.15f;
    Color startColor = Color::White;
    Color startColorAlternative = Color::White;  // each particle's colour lies between the two
    float gravityModifier = 1.0f;                // times 9.81 downwards
    int maxParticles = 256;
    float rateOverTime = 0.0f;  // particles per second while playing
    std::vector<ParticleBurst> bursts;
    float coneAngle = 30.0f;  // spread around the object's up axis, degrees (180: every way)
    bool fadeOut = true;      // alpha falls to 0 over each particle's life
    std::uint32_t randomSeed = 1;
};

// A simple particle effect: camera-facing coloured quads released at the object's position,
// flying out in a cone, pulled down by gravity, living for a set time. Particles live in world
// space. It advances by the scaled frame time after Update (RenderSystem). Main thread.
class ParticleSystem final : public Renderer {
    ENGINE_COMPONENT(ParticleSystem, "ParticleSystem")
public:
    explicit ParticleSystem(ParticleSettings settings = {});
    ParticleSystem(const ParticleSystem& other);
    static void Reflect(TypeBuilder<ParticleSystem>& t);

    ParticleSettings& GetSettings() { return m_settings; }
    const ParticleSettings& GetSettings() const { return m_settings; }

    // Starts a run (from its beginning unless already playing); with children, also every
    // particle system below this object.
    void Play(bool withChildren = true);
    // Stops emitting; live particles finish their lives unless clear.
    void Stop(bool withChildren = true, bool clear = false);
    void Clear(bool withChildren = true);
    // Releases count particles now, playing or not.
    void Emit(int count);

    bool IsPlaying() const { return m_playing; }
    int GetParticleCount() const { return static_cast<int>(m_particles.size()); }
    // Seconds into the current run.
    float GetTime() const { return m_time; }

    // Advances emission and particles by deltaTime seconds.
    void Simulate(float deltaTime);
    // Simulate on every active, enabled particle system.
    static void AdvanceAll(float deltaTime);

    Bounds GetBounds() const override;
    void CollectDraws(std::vector<DrawItem>& out) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Particle {
        Vector3 position;
        Vector3 velocity;
        Color color;
        float size;
        float age;
        float lifetime;
    };

    template <class Action>
    void ForSelfAndChildren(bool withChildren, Action action);
    void EmitBurstsBetween(float from, float to);
    void EmitOne();
    float NextUnit();
    void RebuildMesh();
    // Restarts the random sequence from the settings' seed.
    void Reseed();

    ParticleSettings m_settings;
    std::vector<Particle> m_particles;
    bool m_playing = false;
    bool m_playedOnAwake = false;
    float m_time = 0.0f;
    float m_emissionDebt = 0.0f;
    std::minstd_rand m_random;
    std::shared_ptr<Mesh> m_mesh = Mesh::Create("Particles");
    bool m_meshStale = true;
};

}  // namespace engine
