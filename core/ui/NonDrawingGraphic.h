#pragma once

#include "engine/reflect/ReflectFwd.h"
#include "engine/ui/Graphic.h"

namespace QvCore::UI {

// An interface element that catches touches and draws nothing (its mesh is always empty).
class NonDrawingGraphic final : public engine::Graphic {
    ENGINE_COMPONENT(NonDrawingGraphic, "QvCore.UI.NonDrawingGraphic")
public:
    NonDrawingGraphic() = default;
    NonDrawingGraphic(const NonDrawingGraphic& other) = default;
    static void Reflect(engine::TypeBuilder<NonDrawingGraphic>& t);

    void Populate(engine::UiMeshBuilder& builder) override;
};

}  // namespace QvCore::UI
