#pragma once

#include <span>

#include "engine/math/Matrix.h"
#include "engine/ui/UiDrawList.h"

namespace engine {

// A vertex in the graphic's local space (the RectTransform's, pivot at the origin).
struct UiLocalVertex {
    Vector2 position{};
    Vector2 uv{};
};

// Writes one graphic's triangles into a draw list, from its local space to the screen, in its
// final colour. Finish (or the destructor) closes the graphic's item. Used by the frame's
// draw-list pass only.
class UiMeshBuilder {
public:
    UiMeshBuilder(UiDrawList& list, const Matrix4x4& localToScreen, const Rect& rect, Color color,
                  float canvasScale, Object* source);
    ~UiMeshBuilder();
    UiMeshBuilder(const UiMeshBuilder&) = delete;
    UiMeshBuilder& operator=(const UiMeshBuilder&) = delete;

    // The graphic's rectangle in its local space.
    const Rect& GetRect() const { return m_rect; }
    // Pixels per canvas unit of the graphic's canvas (text renders at this resolution).
    float GetCanvasScale() const { return m_canvasScale; }
    Color GetColor() const { return m_color; }
    void SetColor(Color color) { m_color = color; }
    void SetTexture(UiTexturePtr texture) { m_item.texture = std::move(texture); }
    // Screen pixels outside which nothing of the graphic shows; a graphic wholly outside is
    // dropped from the list.
    void SetClip(const std::optional<Rect>& clip) { m_item.clip = clip; }

    // A rectangle, with the texture coordinates of its bottom-left and top-right corners.
    void AddQuad(const Rect& local, Vector2 uvBottomLeft, Vector2 uvTopRight);
    void AddTriangle(const UiLocalVertex& a, const UiLocalVertex& b, const UiLocalVertex& c);
    // A convex polygon as a fan around its first vertex.
    void AddFan(std::span<const UiLocalVertex> polygon);

    void Finish();

private:
    void AddVertex(const UiLocalVertex& vertex);

    UiDrawList& m_list;
    Matrix4x4 m_localToScreen;
    Rect m_rect;
    Color m_color;
    float m_canvasScale;
    UiDrawItem m_item;
    Vector2 m_min{};
    Vector2 m_max{};
    bool m_finished = false;
};

}  // namespace engine
