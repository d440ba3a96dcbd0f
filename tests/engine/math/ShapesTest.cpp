/*
 * Tests the flat rectangle and the axis-aligned box, which treat their borders differently. A Rect
 * holds its minimum edges but not its maximum ones, so neighbouring rects share no point, while a
 * Bounds counts its whole surface as inside. A Rect is given by corner and size, a Bounds by
 * centre and full size, and both can also be built from a minimum and a maximum.
 */
#include <gtest/gtest.h>

#include "engine/math/Bounds.h"
#include "engine/math/MathExpect.h"
#include "engine/math/Rect.h"

namespace engine {
namespace {

using testing::VectorsNear;

TEST(RectTest, ContainsIsHalfOpen) {
    // Covers x from 1 up to 5 and y from 2 up to 5, both ends at 5 excluded.
    const Rect rect{1, 2, 4, 3};
    const std::pair<Vector2, bool> cases[] = {
        {{3, 3}, true},  {{1, 2}, true},     {{1, 4.9f}, true}, {{5, 3}, false},
        {{3, 5}, false}, {{0.9f, 3}, false}, {{5, 5}, false},
    };
    for (const auto& [point, inside] : cases) {
        EXPECT_EQ(rect.Contains(point), inside) << point.x << ", " << point.y;
    }
}

TEST(RectTest, TouchingRectsDoNotOverlap) {
    const Rect rect{0, 0, 2, 2};
    EXPECT_FALSE(rect.Overlaps(Rect{2, 0, 1, 1}));
    EXPECT_FALSE(rect.Overlaps(Rect{0, -1, 2, 1}));
    EXPECT_TRUE(rect.Overlaps(Rect{1.9f, 1.9f, 1, 1}));
    EXPECT_TRUE(rect.Overlaps(Rect{0.5f, 0.5f, 0.5f, 0.5f}));
    EXPECT_FALSE(rect.Overlaps(Rect{-3, 0, 1, 2}));
}

TEST(RectTest, MinMaxRectAndDerivedValues) {
    const Rect rect = Rect::MinMaxRect(-1, 2, 3, 8);
    // The extra parentheses keep the macro from splitting the braces at their commas.
    EXPECT_EQ(rect, (Rect{-1, 2, 4, 6}));
    EXPECT_EQ(rect.xMax(), 3.0f);
    EXPECT_EQ(rect.yMax(), 8.0f);
    EXPECT_EQ(rect.center(), Vector2(1, 5));
    EXPECT_EQ(rect.size(), Vector2(4, 6));
}

TEST(BoundsTest, EdgesCountAsInside) {
    const Bounds box(vec3::zero, Vector3(2, 2, 2));
    EXPECT_TRUE(box.Contains(Vector3(1, 1, 1)));
    EXPECT_TRUE(box.Contains(Vector3(-1, 0, 0.5f)));
    EXPECT_FALSE(box.Contains(Vector3(1.001f, 0, 0)));
    // This box starts at x = 1, exactly where the first one ends, so touching is enough.
    EXPECT_TRUE(box.Intersects(Bounds(Vector3(2, 0, 0), Vector3(2, 2, 2))));
    EXPECT_FALSE(box.Intersects(Bounds(Vector3(2.01f, 0, 0), Vector3(2, 2, 2))));
    EXPECT_TRUE(box.Intersects(Bounds(vec3::zero, Vector3(0.1f, 0.1f, 0.1f))));
}

TEST(BoundsTest, EncapsulateAndExpandGrowTheBox) {
    // A box of zero size is a single point, and growing must start from that point.
    Bounds box(Vector3(1, 1, 1), vec3::zero);
    box.Encapsulate(Vector3(3, -1, 1));
    EXPECT_EQ(box.min(), Vector3(1, -1, 1));
    EXPECT_EQ(box.max(), Vector3(3, 1, 1));
    box.Encapsulate(Vector3(2, 0, 1));
    EXPECT_EQ(box.max(), Vector3(3, 1, 1));
    box.Encapsulate(Bounds::FromMinMax(Vector3(-2, 0, 0), Vector3(0, 5, 2)));
    EXPECT_EQ(box.min(), Vector3(-2, -1, 0));
    EXPECT_EQ(box.max(), Vector3(3, 5, 2));
    // The amount is added to the full size and not to each side: (5, 6, 2) becomes (7, 8, 4) round
    // the same centre.
    box.Expand(2.0f);
    EXPECT_EQ(box.size(), Vector3(7, 8, 4));
    EXPECT_EQ(box.center, Vector3(0.5f, 2, 1));
}

TEST(BoundsTest, ClosestPointAndDistance) {
    const Bounds box = Bounds::FromMinMax(vec3::zero, Vector3(2, 2, 2));
    EXPECT_EQ(box.ClosestPoint(Vector3(1, 1, 1)), Vector3(1, 1, 1));
    EXPECT_EQ(box.ClosestPoint(Vector3(5, 1, -3)), Vector3(2, 1, 0));
    // The point is 3 away on x, level on y and 3 away on z, so 9 + 0 + 9 = 18.
    EXPECT_FLOAT_EQ(box.SqrDistance(Vector3(5, 1, -3)), 18.0f);
    EXPECT_FLOAT_EQ(box.SqrDistance(Vector3(0.5f, 0.5f, 2)), 0.0f);
}

TEST(BoundsTest, IntersectRay) {
    const Bounds box = Bounds::FromMinMax(Vector3(-1, -1, -1), Vector3(1, 1, 1));
    struct Case {
        Vector3 origin, direction;
        bool hits;
        float distance;
    };
    // Distance is measured in length and not in multiples of the direction, so (1, 0, 0) and (10,
    // 0, 0) both give 4. A start inside gives 0, and a box behind the start is missed. A ray
    // sliding along a face still hits, although dividing by its zero y component would be 0 / 0.
    // With a zero direction only a start inside hits.
    const Case cases[] = {
        {{-5, 0, 0}, {1, 0, 0}, true, 4},
        {{-5, 0, 0}, {10, 0, 0}, true, 4},
        {{-5, -5, 0}, {1, 1, 0}, true, 4 * std::sqrt(2.0f)},
        {{0, 0, 0}, {0, 0, 1}, true, 0},
        {{5, 0, 0}, {1, 0, 0}, false, 0},
        {{-5, 2, 0}, {1, 0, 0}, false, 0},
        {{-5, 1, 0}, {1, 0, 0}, true, 4},
        {{0, 0, 0}, {0, 0, 0}, true, 0},
        {{3, 0, 0}, {0, 0, 0}, false, 0},
    };
    for (const Case& c : cases) {
        // Starts at a value no row expects, so a hit that left it unwritten would fail.
        float distance = -1.0f;
        EXPECT_EQ(box.IntersectRay(c.origin, c.direction, distance), c.hits)
            << c.origin.x << ", " << c.origin.y << " along " << c.direction.x << ", "
            << c.direction.y;
        if (c.hits) {
            EXPECT_NEAR(distance, c.distance, 1e-5f);
        }
    }
}

}  // namespace
}  // namespace engine
