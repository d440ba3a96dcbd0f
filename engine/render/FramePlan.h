#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/mat3x3.hpp>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawItem.h"

namespace engine {

// Per-instance values of a batched draw.
struct InstanceData {
    Matrix4x4 model{};
    glm::mat3 normalMatrix{};  // inverse transpose of the model's 3 x 3 part
    Vector4 color{1.0f};
};

// Instances of one mesh with one material and texture, drawn in one call.
struct DrawBatch {
    const Mesh* mesh = nullptr;
    const Material* material = nullptr;
    const Texture* texture = nullptr;
    VertexMode mode = VertexMode::Mesh;
    std::size_t firstInstance = 0;  // into FramePlan::instances
    std::size_t instanceCount = 0;
};

// One step of a camera's frame: draw a run of batches, or copy what has been drawn so far into
// the named global texture.
struct PassStep {
    enum class Kind { Draw, Grab };
    Kind kind = Kind::Draw;
    std::size_t firstBatch = 0;  // into FramePlan::batches
    std::size_t batchCount = 0;
    std::string textureName;  // Grab
};

struct CameraPass {
    Rect pixelRect{};
    CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
    Color background{};
    Matrix4x4 view{};
    Matrix4x4 projection{};
    Vector3 position{};
    Vector3 forward{0.0f, 0.0f, 1.0f};
    bool orthographic = false;
    std::vector<PassStep> steps;
};

struct FrameLighting {
    Vector3 direction{0.0f, -1.0f, 0.0f};  // the way the light travels
    Color color = Color::White;            // times intensity
    Color ambientSky{};
    Color ambientGround{};
};

// Everything a back-end needs to draw one frame, built fresh every frame (its storage reused).
struct FramePlan {
    Vector2Int surfaceSize{};
    Color emptyClear{};  // cleared to when no camera draws
    FrameLighting lighting{};
    std::vector<CameraPass> cameras;
    std::vector<DrawBatch> batches;
    std::vector<InstanceData> instances;

    void Clear() {
        cameras.clear();
        batches.clear();
        instances.clear();
    }
};

}  // namespace engine
