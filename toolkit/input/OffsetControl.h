#pragma once

#include "engine/reflect/TypeBuilder.h"
#include "toolkit/input/Controllables.h"
#include "toolkit/input/PressControl.h"

namespace QvGameplay {

// Reports a held press as the pointer's whole offset from where it was pressed, every frame
// once the press has left the dead zone. Starting with a controllable while the touch surface
// is already pressed counts as a press.
class OffsetControl final : public PressControl<IOffsetControllable> {
    ENGINE_COMPONENT(OffsetControl, "QvGameplay.OffsetControl")
public:
    OffsetControl() : PressControl(false) {}
    OffsetControl(const OffsetControl&) = default;

    using PressControl::DownActions;
    using PressControl::UpActions;

    static void Reflect(engine::TypeBuilder<OffsetControl>& t) {
        t.Field("m_deadZone", &OffsetControl::m_deadZone)
            .Field("m_factor", &OffsetControl::m_factor)
            .Field("m_controllable", &OffsetControl::m_controllable);
    }

protected:
    void Start() override {
        if (m_controllable && TouchArea::IsInputDown()) {
            DownActions();
        }
    }
};

}  // namespace QvGameplay
