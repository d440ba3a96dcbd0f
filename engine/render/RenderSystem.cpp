/*
 * Advances particles after the update and then draws, either from Render on each frame or through
 * DrawNow on request. Both ways refill the same m_plan.
 */
#include "engine/render/RenderSystem.h"

#include "engine/render/ParticleSystem.h"
#include "engine/runtime/Engine.h"
#include "engine/time/Time.h"

namespace engine {

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend)
    : m_backend(std::move(backend)) {}

RenderSystem* RenderSystem::Find() {
    return Engine::HasCurrent() ? Engine::Current().GetSystem<RenderSystem>() : nullptr;
}

void RenderSystem::AfterUpdate() {
    ParticleSystem::AdvanceAll(Time::DeltaTime());
}

void RenderSystem::Render() {
    if (m_drawsEveryFrame) {
        DrawNow();
    }
}

void RenderSystem::DrawNow() {
    // Without planning, m_plan is never built, so the back-end receives it empty.
    if (m_backend->UsesPlans()) {
        m_builder.Build(m_plan, m_backend->GetSurfaceSize(), m_settings, m_grabPasses);
    }
    m_backend->DrawFrame(m_plan);
}

}  // namespace engine
