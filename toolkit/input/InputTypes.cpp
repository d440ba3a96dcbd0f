/*
 * Registers the concrete input components with the given registry, one call per type. PressControl
 * is left out because it is a template base: its subclasses DragControl and OffsetControl carry
 * the component names and are registered instead.
 */
#include "toolkit/input/InputTypes.h"

#include "toolkit/input/DragControl.h"
#include "toolkit/input/DummyPlayer.h"
#include "toolkit/input/InfinityControls.h"
#include "toolkit/input/OffsetControl.h"
#include "toolkit/input/SwipeDetector.h"
#include "toolkit/input/TouchArea.h"
#include "toolkit/input/TouchCounterRecorder.h"
#include "toolkit/input/VirtualJoystick.h"

namespace QvGameplay {

void RegisterInputTypes(engine::TypeRegistry& registry) {
    registry.Register<TouchArea>();
    registry.Register<DragControl>();
    registry.Register<OffsetControl>();
    registry.Register<VirtualJoystick>();
    registry.Register<SwipeDetector>();
    registry.Register<TouchCounterRecorder>();
    registry.Register<InfinityControls>();
    registry.Register<DummyPlayer>();
}

}  // namespace QvGameplay
