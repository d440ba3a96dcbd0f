// The serialised fields of the render components and materials, as content names them.

#include "engine/reflect/TypeBuilder.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/resource/SharedResourceCodec.h"

namespace engine {

// The string is the name that content uses and the pointer is the member behind it. The two are
// independent: a member can be renamed if its string stays, while a changed string no longer
// matches existing content.
void Material::Reflect(TypeBuilder<Material>& t) {
    t.Field("m_name", &Material::m_name)
        .Field("m_shader", &Material::m_shader)
        .Field("m_color", &Material::m_color)
        .Field("m_mainTexture", &Material::m_mainTexture)
        .Field("m_blend", &Material::m_blend)
        .Field("m_doubleSided", &Material::m_doubleSided)
        .Field("m_renderQueue", &Material::m_renderQueue)
        .Field("m_grabTextureName", &Material::m_grabTextureName);
}

// The names carry no m_ prefix because they repeat the struct's plain member names, and content
// has to spell them the same way.
void Lens::Reflect(TypeBuilder<Lens>& t) {
    t.Field("orthographic", &Lens::orthographic)
        .Field("fieldOfView", &Lens::fieldOfView)
        .Field("orthographicSize", &Lens::orthographicSize)
        .Field("nearClipPlane", &Lens::nearClipPlane)
        .Field("farClipPlane", &Lens::farClipPlane);
}

// OnePerObject marks the type as one that an object holds at most once.
void Camera::Reflect(TypeBuilder<Camera>& t) {
    t.Field("m_lens", &Camera::m_lens)
        .Field("m_depth", &Camera::m_depth)
        .Field("m_rect", &Camera::m_rect)
        .Field("m_cullingMask", &Camera::m_cullingMask)
        .Field("m_background", &Camera::m_background)
        .Field("m_clearFlags", &Camera::m_clearFlags)
        .OnePerObject();
}

// Unlike Camera, this type carries no OnePerObject mark. SetPriority is registered by name as a
// method, beside the m_priority field itself.
void VirtualCamera::Reflect(TypeBuilder<VirtualCamera>& t) {
    t.Field("m_priority", &VirtualCamera::m_priority)
        .Field("m_follow", &VirtualCamera::m_follow)
        .Field("m_lookAt", &VirtualCamera::m_lookAt)
        .Field("m_followOffset", &VirtualCamera::m_followOffset)
        .Field("m_lens", &VirtualCamera::m_lens)
        .Method("SetPriority", &VirtualCamera::SetPriority);
}

void CameraBlend::Reflect(TypeBuilder<CameraBlend>& t) {
    t.Field("style", &CameraBlend::style).Field("seconds", &CameraBlend::seconds);
}

void CameraBrain::Reflect(TypeBuilder<CameraBrain>& t) {
    t.Field("m_defaultBlend", &CameraBrain::m_defaultBlend)
        .Field("m_ignoreTimeScale", &CameraBrain::m_ignoreTimeScale)
        .OnePerObject();
}

void Light::Reflect(TypeBuilder<Light>& t) {
    t.Field("m_color", &Light::m_color).Field("m_intensity", &Light::m_intensity);
}

void MeshFilter::Reflect(TypeBuilder<MeshFilter>& t) {
    t.Field("m_mesh", &MeshFilter::m_mesh).OnePerObject();
}

// Registers what renderers have in common; derived types take it in through Base<Renderer>(), so a
// field added here reaches them too. m_ownsMaterial and m_listIndex are left out because they
// describe the running object: whether it has made its own material copy, and its slot in the
// active list.
void Renderer::Reflect(TypeBuilder<Renderer>& t) {
    t.Field("m_enabled", &Renderer::m_enabled)
        .Field("m_material", &Renderer::m_material)
        .Field("m_sortingOrder", &Renderer::m_sortingOrder)
        .Method("SetEnabled", &Renderer::SetEnabled);
}

// There are no fields of its own to register, but the Base call is still needed for the enabled
// flag, the material and the sorting order. The OnePerObject mark is set on derived types, not in
// Renderer.
void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& t) {
    t.Base<Renderer>().OnePerObject();
}

void LineRenderer::Reflect(TypeBuilder<LineRenderer>& t) {
    t.Base<Renderer>()
        .Field("m_positions", &LineRenderer::m_positions)
        .Field("m_startWidth", &LineRenderer::m_startWidth)
        .Field("m_endWidth", &LineRenderer::m_endWidth)
        .Field("m_widthCurve", &LineRenderer::m_widthCurve)
        .Field("m_startColor", &LineRenderer::m_startColor)
        .Field("m_endColor", &LineRenderer::m_endColor)
        .Field("m_useWorldSpace", &LineRenderer::m_useWorldSpace)
        .Field("m_loop", &LineRenderer::m_loop)
        .OnePerObject();
}

void ParticleBurst::Reflect(TypeBuilder<ParticleBurst>& t) {
    t.Field("time", &ParticleBurst::time).Field("count", &ParticleBurst::count);
}

// Plain values only, with no methods or hooks; the step that follows a read is registered by
// ParticleSystem.
void ParticleSettings::Reflect(TypeBuilder<ParticleSettings>& t) {
    t.Field("duration", &ParticleSettings::duration)
        .Field("looping", &ParticleSettings::looping)
        .Field("playOnAwake", &ParticleSettings::playOnAwake)
        .Field("startLifetime", &ParticleSettings::startLifetime)
        .Field("startSpeed", &ParticleSettings::startSpeed)
        .Field("startSize", &ParticleSettings::startSize)
        .Field("startColor", &ParticleSettings::startColor)
        .Field("startColorAlternative", &ParticleSettings::startColorAlternative)
        .Field("gravityModifier", &ParticleSettings::gravityModifier)
        .Field("maxParticles", &ParticleSettings::maxParticles)
        .Field("rateOverTime", &ParticleSettings::rateOverTime)
        .Field("bursts", &ParticleSettings::bursts)
        .Field("coneAngle", &ParticleSettings::coneAngle)
        .Field("fadeOut", &ParticleSettings::fadeOut)
        .Field("randomSeed", &ParticleSettings::randomSeed);
}

// Reseed is registered as the step after a read, because the settings, randomSeed among them, are
// bound directly and not through a setter. This type has no OnePerObject mark, unlike the other
// types here that build on Renderer.
void ParticleSystem::Reflect(TypeBuilder<ParticleSystem>& t) {
    t.Base<Renderer>()
        .Field("m_settings", &ParticleSystem::m_settings)
        .AfterRead(&ParticleSystem::Reseed)
        .Method("Play", &ParticleSystem::Play)
        .Method("Emit", &ParticleSystem::Emit);
}

// m_color is also a name in Material and Light. Each type has its own list of names, so these stay
// separate members.
void SpriteRenderer::Reflect(TypeBuilder<SpriteRenderer>& t) {
    t.Base<Renderer>()
        .Field("m_sprite", &SpriteRenderer::m_sprite)
        .Field("m_color", &SpriteRenderer::m_color)
        .Field("m_flipX", &SpriteRenderer::m_flipX)
        .Field("m_flipY", &SpriteRenderer::m_flipY)
        .OnePerObject();
}

// Only the mesh and its weights are registered. The baked mesh is derived from them and starts out
// stale, so the first shaped draw makes it. The weights are bound directly, so their count can
// differ from the mesh's shapes: BakeMesh uses the smaller count, and SetBlendShapeWeight extends
// a short list.
void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& t) {
    t.Base<Renderer>()
        .Field("m_mesh", &SkinnedMeshRenderer::m_mesh)
        .Field("m_weights", &SkinnedMeshRenderer::m_weights)
        .OnePerObject();
}

}  // namespace engine
