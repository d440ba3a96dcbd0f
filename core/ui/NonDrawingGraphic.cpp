/*
 * Registers Graphic as its reflected base and adds nothing to the mesh.
 */
#include "core/ui/NonDrawingGraphic.h"

#include "engine/reflect/TypeBuilder.h"

namespace QvCore::UI {

void NonDrawingGraphic::Reflect(engine::TypeBuilder<NonDrawingGraphic>& t) {
    t.Base<engine::Graphic>();
}

void NonDrawingGraphic::Populate(engine::UiMeshBuilder& /*builder*/) {}

}  // namespace QvCore::UI
