#pragma once

#include "engine/math/Vector.h"

namespace engine {
class Camera;
class Canvas;
}  // namespace engine

// Positions relative to the centre of a canvas, in the canvas's own units (the size of its
// rectangle), z 0. Screen points are pixels from the bottom left; viewport points run from (0, 0)
// to (1, 1). Without the camera asked for (none given and no main camera) the result is the zero
// vector, with an error in the log. Main thread only.
namespace QvCore::Utils::CanvasPositioningExtensions {

// ((x - 0.5) x canvas width, (y - 0.5) x canvas height, 0).
engine::Vector3 ViewportToCanvasPosition(const engine::Canvas& canvas,
                                         const engine::Vector3& viewportPosition);
// The viewport point (z 0) of a canvas position.
engine::Vector3 CanvasToViewportPosition(const engine::Canvas& canvas,
                                         const engine::Vector3& canvasPosition);
// The world position in the viewport of `camera` (the main camera when nullptr), converted.
engine::Vector3 WorldToCanvasPosition(const engine::Canvas& canvas,
                                      const engine::Vector3& worldPosition,
                                      const engine::Camera* camera = nullptr);
// (x / screen width, y / screen height) converted, over the whole input screen.
engine::Vector3 ScreenToCanvasPosition(const engine::Canvas& canvas,
                                       const engine::Vector3& screenPosition);
// The screen point in the viewport of `camera` (the main camera when nullptr), converted.
engine::Vector3 ScreenToCanvasPosition(const engine::Canvas& canvas,
                                       const engine::Vector3& screenPosition,
                                       const engine::Camera* camera);
// The screen point (z 0) of a canvas position in the viewport of `camera` (the main camera when
// nullptr): the inverse of the one above.
engine::Vector3 CanvasToScreenPosition(const engine::Canvas& canvas,
                                       const engine::Vector3& canvasPosition,
                                       const engine::Camera* camera = nullptr);
// The main camera's world point at a uniformly random viewport point (each coordinate in
// [0, 1]), zPos world units in front of the camera.
engine::Vector3 GetRandomVisableWorldPoint(float zPos);

}  // namespace QvCore::Utils::CanvasPositioningExtensions
