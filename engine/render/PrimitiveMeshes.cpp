/*
 * Builds the vertex data of the basic shapes in code and puts the cached results on new objects.
 * Each shape function fills a local Builder, mostly as a row-by-row grid that StitchGrid turns
 * into triangles, and ends with Finish, which settles the winding and moves the lists into a Mesh.
 * Round shapes pass through WithLods, which runs the same function once per detail level.
 * GetPrimitiveMesh keeps one mesh per shape in a table without a lock, and CreatePrimitive hands
 * that mesh to a GameObject, so changing it affects every object that uses it.
 */
#include "engine/render/PrimitiveMeshes.h"

#include <array>
#include <cmath>

#include "engine/math/Scalar.h"
#include "engine/math/VectorMath.h"
#include "engine/object/GameObject.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"

namespace engine {
namespace {

constexpr int kPlaneCells = 10;
constexpr float kRadius = 0.5f;

// Detail of the round shapes: segments around, rings from pole to pole (even), and the share of
// the view's height below which a level is drawn (segments a multiple of 4, so that every level
// keeps the full size). Small pieces are cheap to draw.
struct RoundDetail {
    int segments;
    int rings;
    float screenHeight;
};
// Entry 0 becomes the base mesh and the others its levels, in this order. An even ring count puts
// ring rings / 2 exactly on the equator, where RoundedShape splits the halves.
constexpr RoundDetail kRoundDetails[] = {{24, 16, 1.0f}, {16, 10, 0.15f}, {12, 6, 0.06f}};

// Vertex and index lists being built; Finish orients every triangle to face along its normals.
struct Builder {
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;
    std::vector<Vector2> uv;
    std::vector<std::uint32_t> triangles;

    std::uint32_t Add(const Vector3& position, const Vector3& normal, const Vector2& texCoord) {
        vertices.push_back(position);
        normals.push_back(normal);
        uv.push_back(texCoord);
        return static_cast<std::uint32_t>(vertices.size() - 1);
    }
    // Splits the quad along a-c. The corners must follow the outline, in either direction, since
    // the winding is settled later.
    void Quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangles.insert(triangles.end(), {a, b, c, a, c, d});
    }
    // A flat square patch: centre, two half-axes, facing `normal`.
    void FlatQuad(const Vector3& centre, const Vector3& u, const Vector3& v,
                  const Vector3& normal) {
        const std::uint32_t first = Add(centre - u - v, normal, {0, 0});
        Add(centre - u + v, normal, {0, 1});
        Add(centre + u + v, normal, {1, 1});
        Add(centre + u - v, normal, {1, 0});
        Quad(first, first + 1, first + 2, first + 3);
    }
    // Swaps two corners when a triangle's cross product points against the sum of its vertex
    // normals, so shape code need not care about winding. A triangle without area gives 0 and
    // stays as it is.
    void OrientTriangles() {
        for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
            const std::uint32_t a = triangles[i];
            const std::uint32_t b = triangles[i + 1];
            const std::uint32_t c = triangles[i + 2];
            const Vector3 face = Cross(vertices[b] - vertices[a], vertices[c] - vertices[a]);
            if (Dot(face, normals[a] + normals[b] + normals[c]) < 0.0f) {
                std::swap(triangles[i + 1], triangles[i + 2]);
            }
        }
    }
    std::shared_ptr<Mesh> Finish(std::string name) {
        // Must come before the moves below, because it reads vertices and normals. The moves use
        // up the Builder, so Finish is its last call.
        OrientTriangles();
        auto mesh = Mesh::Create(std::move(name));
        mesh->SetVertices(std::move(vertices));
        mesh->SetNormals(std::move(normals));
        mesh->SetUv(std::move(uv));
        mesh->SetTriangles(std::move(triangles));
        return mesh;
    }
};

// Rings of a round shape: the grid of (rings + 1) x (segments + 1) vertices as quads.
void StitchGrid(Builder& b, std::uint32_t first, int rings, int segments) {
    // The grid's vertices must have been added row by row, without gaps, from `first`. With 24
    // segments a row holds 25 vertices, so at(1, 0) is first + 25.
    const auto at = [&](int ring, int segment) {
        return first + static_cast<std::uint32_t>(ring * (segments + 1) + segment);
    };
    for (int ring = 0; ring < rings; ++ring) {
        for (int segment = 0; segment < segments; ++segment) {
            b.Quad(at(ring, segment), at(ring + 1, segment), at(ring + 1, segment + 1),
                   at(ring, segment + 1));
        }
    }
}

Vector3 AroundY(float angle, float radius, float y) {
    return {std::cos(angle) * radius, y, std::sin(angle) * radius};
}

std::shared_ptr<Mesh> Cube() {
    Builder b;
    const std::array<Vector3, 6> normals{vec3::right, vec3::left,    vec3::up,
                                         vec3::down,  vec3::forward, vec3::back};
    for (const Vector3& n : normals) {
        // Cross(up, n) is zero for the top and bottom faces, so those take right as their first
        // axis. For n = up, u is (1, 0, 0) and v is (0, 0, -1).
        const Vector3 u = std::abs(n.y) > 0.5f ? vec3::right : Cross(vec3::up, n);
        const Vector3 v = Cross(n, u);
        b.FlatQuad(n * 0.5f, u * 0.5f, v * 0.5f, n);
    }
    return b.Finish("Cube");
}

// A sphere split at the equator, its halves `stretch` apart (capsules); a plain sphere (0)
// has no band between the halves.
std::shared_ptr<Mesh> RoundedShape(std::string name, float stretch, const RoundDetail& detail) {
    Builder b;
    const int half = detail.rings / 2;
    const int band = stretch > 0.0f ? 1 : 0;
    const int rows = detail.rings + band;
    for (int ring = 0; ring <= rows; ++ring) {
        // With a band the equator is written twice: for 16 rings, ring 8 is latitude 8 raised by
        // `stretch` and ring 9 is latitude 8 again, lowered by it. The quads between them form the
        // straight wall. A stretch of 0.5 plus the radius gives y from 1 to -1.
        const int latitude = ring <= half ? ring : ring - band;
        const float theta = kPi * latitude / detail.rings;
        const float offset = ring <= half ? stretch : -stretch;
        // The last column repeats the first position with u = 1 instead of 0, so the texture does
        // not run backwards across the seam.
        for (int segment = 0; segment <= detail.segments; ++segment) {
            const float phi = 2.0f * kPi * segment / detail.segments;
            const Vector3 normal = AroundY(phi, std::sin(theta), std::cos(theta));
            b.Add(normal * kRadius + Vector3(0, offset, 0), normal,
                  {static_cast<float>(segment) / detail.segments,
                   1.0f - static_cast<float>(ring) / rows});
        }
    }
    StitchGrid(b, 0, rows, detail.segments);
    return b.Finish(std::move(name));
}

// Closes a cylinder end with its own vertices: the rim needs the axis normal here but the outward
// normal on the wall, which keeps the edge sharp.
void Cap(Builder& b, float y, const Vector3& normal, int segments) {
    const std::uint32_t centre = b.Add({0, y, 0}, normal, {0.5f, 0.5f});
    for (int segment = 0; segment <= segments; ++segment) {
        const float phi = 2.0f * kPi * segment / segments;
        const Vector3 rim = AroundY(phi, kRadius, y);
        // rim.x and rim.z lie between -0.5 and 0.5, so the disc fits the 0 to 1 texture square.
        b.Add(rim, normal, {0.5f + rim.x, 0.5f + rim.z});
    }
    // The rim follows the centre directly in the list. The last triangle ends at centre + 1 +
    // segments, the repeated first rim point.
    for (int segment = 0; segment < segments; ++segment) {
        const auto s = static_cast<std::uint32_t>(segment);
        b.triangles.insert(b.triangles.end(), {centre, centre + 1 + s, centre + 2 + s});
    }
}

std::shared_ptr<Mesh> Cylinder(const RoundDetail& detail) {
    Builder b;
    const int segments = detail.segments;
    for (int ring = 0; ring <= 1; ++ring) {
        const float y = ring == 0 ? 1.0f : -1.0f;
        for (int segment = 0; segment <= segments; ++segment) {
            const float phi = 2.0f * kPi * segment / segments;
            b.Add(AroundY(phi, kRadius, y), AroundY(phi, 1.0f, 0.0f),
                  {static_cast<float>(segment) / segments, 1.0f - ring});
        }
    }
    StitchGrid(b, 0, 1, segments);
    Cap(b, 1.0f, vec3::up, segments);
    Cap(b, -1.0f, vec3::down, segments);
    return b.Finish("Cylinder");
}

// The full-detail round shape with its simpler levels attached.
template <class Make>
std::shared_ptr<Mesh> WithLods(Make make) {
    std::shared_ptr<Mesh> full = make(kRoundDetails[0]);
    std::vector<MeshLod> lods;
    for (std::size_t i = 1; i < std::size(kRoundDetails); ++i) {
        lods.push_back({make(kRoundDetails[i]), kRoundDetails[i].screenHeight});
    }
    full->SetLods(std::move(lods));
    return full;
}

// An 11 x 11 grid of vertices, in which u = 0 gives x = -5 and u = 1 gives x = 5.
std::shared_ptr<Mesh> Plane() {
    Builder b;
    const float size = 10.0f;
    for (int row = 0; row <= kPlaneCells; ++row) {
        for (int column = 0; column <= kPlaneCells; ++column) {
            const float u = static_cast<float>(column) / kPlaneCells;
            const float v = static_cast<float>(row) / kPlaneCells;
            b.Add({(u - 0.5f) * size, 0.0f, (v - 0.5f) * size}, vec3::up, {u, v});
        }
    }
    StitchGrid(b, 0, kPlaneCells, kPlaneCells);
    return b.Finish("Plane");
}

std::shared_ptr<Mesh> Quad() {
    Builder b;
    b.FlatQuad(vec3::zero, vec3::right * 0.5f, vec3::up * 0.5f, vec3::back);
    return b.Finish("Quad");
}

}  // namespace

std::shared_ptr<Mesh> BuildPrimitiveMesh(PrimitiveType type) {
    switch (type) {
        case PrimitiveType::Cube:
            return Cube();
        case PrimitiveType::Sphere:
            return WithLods([](const RoundDetail& d) { return RoundedShape("Sphere", 0.0f, d); });
        case PrimitiveType::Cylinder:
            return WithLods([](const RoundDetail& d) { return Cylinder(d); });
        case PrimitiveType::Capsule:
            return WithLods([](const RoundDetail& d) { return RoundedShape("Capsule", 0.5f, d); });
        case PrimitiveType::Plane:
            return Plane();
        case PrimitiveType::Quad:
            return Quad();
    }
    return Cube();
}

const std::shared_ptr<Mesh>& GetPrimitiveMesh(PrimitiveType type) {
    static std::array<std::shared_ptr<Mesh>, 6> shared;
    // The enum value is the slot, so the table size must grow with PrimitiveType. A filled slot is
    // never replaced, and the returned reference points into this static table.
    std::shared_ptr<Mesh>& mesh = shared[static_cast<std::size_t>(type)];
    if (!mesh) {
        mesh = BuildPrimitiveMesh(type);
    }
    return mesh;
}

GameObject* CreatePrimitive(PrimitiveType type, std::string name, Transform* parent) {
    const std::shared_ptr<Mesh>& mesh = GetPrimitiveMesh(type);
    // An empty name falls back to the mesh's own, such as "Cube".
    GameObject* object =
        GameObject::Create(name.empty() ? mesh->GetName() : std::move(name), parent);
    object->AddComponent<MeshFilter>(mesh);
    object->AddComponent<MeshRenderer>();
    return object;
}

}  // namespace engine
