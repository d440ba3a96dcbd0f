#pragma once

#include <memory>

#include "engine/math/AnimationCurve.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"

namespace QvGameplay {

// The line a drawer traces on: an active copy of the template under parent and its line renderer
// (none when the template has no renderer), or, without a template, a new child "LineRender" with a
// line renderer, the material when set and the width curve (one without keys keeps the
// renderer's widths).
engine::LineRenderer* CreateGuideLine(engine::Transform& parent,
                                      const engine::Ref<engine::GameObject>& lineTemplate,
                                      const std::shared_ptr<engine::Material>& material,
                                      const engine::AnimationCurve& widthCurve);

}  // namespace QvGameplay
