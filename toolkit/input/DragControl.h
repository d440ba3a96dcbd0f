#pragma once

#include "engine/reflect/TypeBuilder.h"
#include "toolkit/input/Controllables.h"
#include "toolkit/input/PressControl.h"

namespace QvGameplay {

// Reports a held press as the pointer's movement since the previous report, every frame once
// the press has left the dead zone (later movements smaller than the dead zone count too).
class DragControl final : public PressControl<IDragControllable> {
    ENGINE_COMPONENT(DragControl, "QvGameplay.DragControl")
public:
    DragControl() : PressControl(true) {}
    DragControl(const DragControl&) = default;

    static void Reflect(engine::TypeBuilder<DragControl>& t) {
        t.Field("m_deadZone", &DragControl::m_deadZone)
            .Field("m_factor", &DragControl::m_factor)
            .Field("m_controllable", &DragControl::m_controllable);
    }
};

}  // namespace QvGameplay
