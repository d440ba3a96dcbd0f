/*
 * Emits particles, moves them and draws them as one mesh of quads. Enabled systems register in a
 * shared list that AdvanceAll steps through Simulate, which emits first, then moves and ages the
 * particles and removes the expired ones. Anything that alters the particles marks the mesh stale,
 * and CollectDraws rebuilds it only when it is needed. Stopping ends timed emission only, so live
 * particles go on moving.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Rotation.h"
#include "engine/math/Scalar.h"
#include "engine/object/GameObject.h"

namespace engine {
namespace {

constexpr float kGravity = 9.81f;

std::vector<ParticleSystem*>& ActiveSystems() {
    static std::vector<ParticleSystem*> systems;
    return systems;
}

}  // namespace

// The generator is seeded from m_settings, which is declared before it and so is already
// initialised.
ParticleSystem::ParticleSystem(ParticleSettings settings)
    : Renderer(Material::DefaultParticle()),
      m_settings(std::move(settings)),
      m_random(m_settings.randomSeed) {}

// Copies the setup, not the run: the copy starts stopped, without particles, with its own mesh and
// the random sequence at its beginning.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Renderer(other), m_settings(other.m_settings), m_random(other.m_settings.randomSeed) {}

template <class Action>
void ParticleSystem::ForSelfAndChildren(bool withChildren, Action action) {
    if (!withChildren) {
        action(*this);
        return;
    }
    for (ParticleSystem* system : GetGameObject()->GetComponentsInChildren<ParticleSystem>(true)) {
        action(*system);
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        if (!system.m_playing) {
            system.m_playing = true;
            system.m_time = 0.0f;
            // Drops the fraction of a particle left over from the last run.
            system.m_emissionDebt = 0.0f;
            // Fires the bursts at time 0 right away; Simulate's first interval excludes its start,
            // so they don't fire twice.
            system.EmitBurstsBetween(-1.0f, 0.0f);
        }
    });
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
    ForSelfAndChildren(withChildren, [clear](ParticleSystem& system) {
        system.m_playing = false;
        if (clear) {
            // Clears just this system, as the surrounding walk already visits the children.
            system.Clear(false);
        }
    });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSelfAndChildren(withChildren, [](ParticleSystem& system) {
        system.m_particles.clear();
        system.m_meshStale = true;
    });
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i) {
        EmitOne();
    }
}

void ParticleSystem::Simulate(float deltaTime) {
    if (deltaTime <= 0.0f) {
        return;
    }
    if (m_playing) {
        const float from = m_time;
        m_time += deltaTime;
        m_emissionDebt += m_settings.rateOverTime * deltaTime;
        // Whole particles are released and the fraction is carried over: at 10 per second, a step
        // of 0.25 s gives 2.5, so 2 come out and 0.5 waits. Those blocked by maxParticles are used
        // up too, not saved for later.
        for (; m_emissionDebt >= 1.0f; m_emissionDebt -= 1.0f) {
            EmitOne();
        }
        EmitBurstsBetween(from, std::min(m_time, m_settings.duration));
        if (m_time >= m_settings.duration) {
            if (m_settings.looping && m_settings.duration > 0.0f) {
                // Example with a duration of 1: a step of 0.3 from 0.9 reaches 1.2. Bursts in
                // (0.9, 1] have fired above, the time wraps to 0.2, and the new run's bursts from
                // 0 to 0.2 follow. The check for a positive duration keeps fmod from dividing by
                // zero.
                m_time = std::fmod(m_time, m_settings.duration);
                EmitBurstsBetween(-1.0f, m_time);
            } else {
                m_playing = false;
            }
        }
    }
    const Vector3 gravity = vec3::down * (kGravity * m_settings.gravityModifier * deltaTime);
    for (Particle& particle : m_particles) {
        particle.age += deltaTime;
        // Velocity changes before position, so this step's gravity already affects the movement.
        particle.velocity += gravity;
        particle.position += particle.velocity * deltaTime;
    }
    std::erase_if(m_particles, [](const Particle& p) { return p.age >= p.lifetime; });
    m_meshStale = true;
}

void ParticleSystem::AdvanceAll(float deltaTime) {
    // Iterates over a copy, so a change to the list during the loop cannot invalidate the
    // iteration.
    const std::vector<ParticleSystem*> systems = ActiveSystems();
    for (ParticleSystem* system : systems) {
        if (system->IsEnabled()) {
            system->Simulate(deltaTime);
        }
    }
}

// Bursts timed within (from, to]; a burst at 0 fires when the run starts (from < 0).
void ParticleSystem::EmitBurstsBetween(float from, float to) {
    for (const ParticleBurst& burst : m_settings.bursts) {
        // The open start and closed end let consecutive steps meet without firing a burst twice:
        // one at 0.5 belongs to (0.4, 0.5], not to (0.5, 0.6].
        if (burst.time > from && burst.time <= to) {
            Emit(burst.count);
        }
    }
}

// Maps the generator's full range onto 0 to 1, both ends included.
float ParticleSystem::NextUnit() {
    return static_cast<float>(m_random() - std::minstd_rand::min()) /
           static_cast<float>(std::minstd_rand::max() - std::minstd_rand::min());
}

void ParticleSystem::EmitOne() {
    if (GetParticleCount() >= m_settings.maxParticles) {
        return;
    }
    const Transform* transform = GetTransform();
    const float spread = Clamp(m_settings.coneAngle, 0.0f, 180.0f) * kDeg2Rad;
    // Choosing the cosine evenly, not the angle, spreads directions evenly over the cone's cap;
    // even angles would crowd the axis. At 60 degrees it lies between 0.5 and 1, at 180 between -1
    // and 1.
    const float cosTheta = LerpUnclamped(1.0f, std::cos(spread), NextUnit());
    // Rounding could push the difference just below zero, where sqrt gives NaN.
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = 2.0f * kPi * NextUnit();
    const Vector3 local{std::cos(phi) * sinTheta, cosTheta, std::sin(phi) * sinTheta};
    const Vector3 direction = transform->GetRotation() * local;
    const Color color =
        LerpUnclamped(m_settings.startColor, m_settings.startColorAlternative, NextUnit());
    // The lifetime's lower limit keeps the fade in RebuildMesh from dividing by zero.
    m_particles.push_back({transform->GetPosition(), direction * m_settings.startSpeed, color,
                           m_settings.startSize, 0.0f, std::max(m_settings.startLifetime, 1e-3f)});
    m_meshStale = true;
}

Bounds ParticleSystem::GetBounds() const {
    if (m_particles.empty()) {
        return Bounds(GetTransform()->GetPosition(), vec3::zero);
    }
    Bounds bounds(m_particles.front().position, vec3::zero);
    for (const Particle& particle : m_particles) {
        bounds.Encapsulate(Bounds(particle.position, Vector3(particle.size)));
    }
    return bounds;
}

// Changing the seed in the settings does not touch the generator by itself.
void ParticleSystem::Reseed() {
    m_random.seed(m_settings.randomSeed);
}

void ParticleSystem::RebuildMesh() {
    static constexpr Vector2 kCorners[4] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};
    std::vector<Vector3> vertices;
    std::vector<Vector3> offsets;
    std::vector<Vector2> uv;
    std::vector<Color> colors;
    std::vector<std::uint32_t> triangles;
    for (const Particle& particle : m_particles) {
        const auto first = static_cast<std::uint32_t>(vertices.size());
        Color color = particle.color;
        if (m_settings.fadeOut) {
            color.a *= 1.0f - particle.age / particle.lifetime;
        }
        for (const Vector2& corner : kCorners) {
            vertices.push_back(particle.position);
            // The normal channel carries each corner's offset from the centre instead of a normal.
            // All four vertices sit at the particle's position, and the Billboard mode set in
            // CollectDraws marks the mesh as laid out this way.
            offsets.push_back(Vector3(corner * (particle.size * 0.5f), 0.0f));
            uv.push_back((corner + 1.0f) * 0.5f);
            colors.push_back(color);
        }
        // Two triangles per quad; the second particle starts at 4 and gets 4,5,6 and 4,6,7.
        triangles.insert(triangles.end(),
                         {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    // Must precede the other channels: it discards those of another length, and SetTriangles
    // checks against the new count.
    m_mesh->SetVertices(std::move(vertices));
    m_mesh->SetNormals(std::move(offsets));
    m_mesh->SetUv(std::move(uv));
    m_mesh->SetColors(std::move(colors));
    m_mesh->SetTriangles(std::move(triangles));
    m_meshStale = false;
}

void ParticleSystem::CollectDraws(std::vector<DrawItem>& out) {
    if (m_particles.empty() || !sharedMaterial()) {
        return;
    }
    if (m_meshStale) {
        RebuildMesh();
    }
    // Identity matrix, because the vertices are already in world space.
    DrawItem item = MakeItem(*m_mesh, Matrix4x4(1.0f), GetBounds());
    item.mode = VertexMode::Billboard;
    out.push_back(item);
}

void ParticleSystem::OnEnable() {
    Renderer::OnEnable();
    ActiveSystems().push_back(this);
    // The flag stays set, so disabling and enabling again does not restart the effect. Only this
    // system is played, as each one follows its own setting.
    if (m_settings.playOnAwake && !m_playedOnAwake) {
        m_playedOnAwake = true;
        Play(false);
    }
}

void ParticleSystem::OnDisable() {
    std::erase(ActiveSystems(), this);
    Renderer::OnDisable();
}

}  // namespace engine
