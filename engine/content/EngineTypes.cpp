/*
 * Puts the engine's component types into a TypeRegistry and then sets up the asset kinds their
 * fields refer to. The types are spelled out as template arguments, grouped by UI, rendering and
 * physics, so a new component stays unknown to the registry until it is added to a list here. The
 * components go into the registry passed in, whereas the resource kinds go into ResourceKinds,
 * which is not tied to that registry.
 */
#include "engine/content/EngineTypes.h"

#include "engine/audio/AudioSource.h"
#include "engine/content/EngineResourceKinds.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/reflect/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "engine/render/CameraBrain.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/VirtualCamera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/PlayableDirector.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeAreaFitter.h"
#include "engine/ui/ScrollArea.h"
#include "engine/ui/Text.h"
#include "engine/ui/VideoPlayer.h"

namespace engine {
namespace {

// The fold over the comma operator makes one Register call per type, from left to right, so the
// order of a list is the order of registration. An empty list would compile and do nothing.
template <class... T>
void RegisterAll(TypeRegistry& registry) {
    (registry.Register<T>(), ...);
}

void RegisterUiTypes(TypeRegistry& registry) {
    // Selectable is listed beside Button because each type is registered by its own call.
    RegisterAll<RectTransform, Canvas, CanvasScaler, SafeAreaFitter, CanvasGroup, Image, Text,
                Selectable, Button, Animator, PlayableDirector, VideoPlayer, HorizontalLayoutGroup,
                VerticalLayoutGroup, GridLayoutGroup, ScrollArea>(registry);
}

void RegisterRenderTypes(TypeRegistry& registry) {
    RegisterAll<Camera, VirtualCamera, CameraBrain, Light, MeshFilter, MeshRenderer,
                SkinnedMeshRenderer, SpriteRenderer, LineRenderer, ParticleSystem>(registry);
}

void RegisterPhysicsTypes(TypeRegistry& registry) {
    RegisterAll<Rigidbody, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider,
                BoxCollider2D, CircleCollider2D>(registry);
}

}  // namespace

void RegisterEngineTypes(TypeRegistry& registry) {
    RegisterUiTypes(registry);
    RegisterRenderTypes(registry);
    RegisterPhysicsTypes(registry);
    // The only audio component, registered directly instead of through a list.
    registry.Register<AudioSource>();
    RegisterEngineResourceKinds();
}

}  // namespace engine
