#pragma once

#include "engine/math/Vector.h"

// What the touch controls move. Implemented by components (the controls hold them by Ref).
// Offsets are in screen-width units. Main thread.
namespace QvGameplay {

// Moved by DragControl: each offset is the movement since the previous report.
class IDragControllable {
public:
    virtual ~IDragControllable() = default;
    virtual void ControlChanged(engine::Vector2 offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

// Moved by OffsetControl: each offset is the whole offset from the press.
class IOffsetControllable {
public:
    virtual ~IOffsetControllable() = default;
    virtual void ControlChanged(engine::Vector2 offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

// Moved by VirtualJoystick: each offset is the stick's, at most its follow distance long.
class IJoyControllable {
public:
    virtual ~IJoyControllable() = default;
    virtual void ControlChanged(engine::Vector2 offset) = 0;
    virtual void ControlStop() = 0;
    virtual void ControlStart() = 0;
};

}  // namespace QvGameplay
