#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Ray.h"
#include "engine/math/Rect.h"
#include "engine/object/Behaviour.h"
#include "engine/reflect/EnumNames.h"
#include "engine/reflect/ReflectFwd.h"
#include "engine/render/CameraMath.h"

namespace engine {

// What a camera clears before it draws.
enum class CameraClearFlags {
    SolidColor,  // colour and depth
    Depth,       // depth only: draws over the cameras before it
    Nothing,
};

constexpr auto ReflectEnum(CameraClearFlags) {
    return std::array{EnumName<CameraClearFlags>{"SolidColor", CameraClearFlags::SolidColor},
                      EnumName<CameraClearFlags>{"Depth", CameraClearFlags::Depth},
                      EnumName<CameraClearFlags>{"Nothing", CameraClearFlags::Nothing}};
}

// A view into the scene, drawn into its rectangle of the screen. Enabled cameras draw every
// frame in order of depth (lower first). Screen points are pixels from the bottom left of the
// screen; viewport points run from (0, 0) to (1, 1) over the camera's rectangle; both carry in z
// the distance in front of the camera in world units.
class Camera final : public Behaviour {
    ENGINE_COMPONENT(Camera, "Camera")
public:
    static constexpr std::string_view kMainCameraTag = "MainCamera";
    static constexpr Color kSkyColor{0.64f, 0.81f, 0.95f, 1.0f};

    Camera() = default;
    static void Reflect(TypeBuilder<Camera>& t);

    // The first enabled camera on an active object tagged "MainCamera"; nullptr when none.
    static Camera* Main();
    // Enabled cameras on active objects, in the order they were enabled.
    static const std::vector<Camera*>& GetAllCameras();
    // The size in pixels of what cameras draw into: the render system's surface, or
    // 1280 x 720 when the engine has none.
    static Vector2Int GetScreenSize();

    const Lens& GetLens() const { return m_lens; }
    void SetLens(const Lens& lens) { m_lens = lens; }
    bool IsOrthographic() const { return m_lens.orthographic; }
    void SetOrthographic(bool orthographic) { m_lens.orthographic = orthographic; }
    float GetFieldOfView() const { return m_lens.fieldOfView; }
    void SetFieldOfView(float degrees) { m_lens.fieldOfView = degrees; }
    float GetOrthographicSize() const { return m_lens.orthographicSize; }
    void SetOrthographicSize(float halfHeight) { m_lens.orthographicSize = halfHeight; }
    float GetNearClipPlane() const { return m_lens.nearClipPlane; }
    void SetNearClipPlane(float distance) { m_lens.nearClipPlane = distance; }
    float GetFarClipPlane() const { return m_lens.farClipPlane; }
    void SetFarClipPlane(float distance) { m_lens.farClipPlane = distance; }

    float GetDepth() const { return m_depth; }
    void SetDepth(float depth) { m_depth = depth; }
    // The part of the screen drawn into, in fractions of its size (clamped to the screen).
    const Rect& GetRect() const { return m_rect; }
    void SetRect(const Rect& rect) { m_rect = rect; }
    Rect GetPixelRect() const;
    float GetPixelWidth() const { return GetPixelRect().width; }
    float GetPixelHeight() const { return GetPixelRect().height; }
    float GetAspect() const { return GetView().Aspect(); }
    // Bit n set: objects on layer n are drawn.
    std::uint32_t GetCullingMask() const { return m_cullingMask; }
    void SetCullingMask(std::uint32_t mask) { m_cullingMask = mask; }
    const Color& GetBackgroundColor() const { return m_background; }
    void SetBackgroundColor(const Color& color) { m_background = color; }
    CameraClearFlags GetClearFlags() const { return m_clearFlags; }
    void SetClearFlags(CameraClearFlags flags) { m_clearFlags = flags; }

    // The camera's pose, lens and pixel rectangle now.
    CameraView GetView() const;
    Matrix4x4 GetWorldToCameraMatrix() const;
    Matrix4x4 GetProjectionMatrix() const;

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    // From the near plane through the pixel (z is ignored).
    Ray ScreenPointToRay(const Vector3& screen) const;
    Ray ViewportPointToRay(const Vector3& viewport) const;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Lens m_lens{};
    float m_depth = 0.0f;
    Rect m_rect{0.0f, 0.0f, 1.0f, 1.0f};
    std::uint32_t m_cullingMask = 0xffffffffu;
    Color m_background = kSkyColor;
    CameraClearFlags m_clearFlags = CameraClearFlags::SolidColor;
};

}  // namespace engine
