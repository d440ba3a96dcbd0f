/*
 * Tests the random generator, whose state is shared by all the static calls, so each test that
 * depends on particular numbers first sets a seed or a state. Sequences are compared by replaying
 * the same draws from the same starting point. The other tests check ranges, shapes and
 * distribution over many draws, which gives the same outcome on each run because the seed is
 * fixed. GUIDs are checked for their form and for leaving the seeded sequence alone.
 */
#include "engine/math/Random.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <regex>
#include <set>
#include <vector>

#include "engine/math/VectorMath.h"

namespace engine {
namespace {

// A mixed draw of every kind, so a sequence covers all the ways of consuming the generator.
std::vector<float> DrawMixed() {
    std::vector<float> draws;
    for (int i = 0; i < 50; ++i) {
        draws.push_back(Random::Value());
        draws.push_back(static_cast<float>(Random::Range(-100, 100)));
        draws.push_back(Random::Range(-2.0f, 2.0f));
        draws.push_back(Random::InsideUnitSphere().x);
        draws.push_back(Random::OnUnitSphere().y);
        draws.push_back(Random::InsideUnitCircle().x);
        draws.push_back(Random::RotationUniform().w);
    }
    return draws;
}

TEST(RandomTest, SameSeedSameSequenceAndSeedsDiffer) {
    Random::InitState(1234);
    const std::vector<float> first = DrawMixed();
    Random::InitState(1234);
    EXPECT_EQ(DrawMixed(), first);
    Random::InitState(1235);
    EXPECT_NE(DrawMixed(), first);
}

TEST(RandomTest, SavedStateReplaysTheSequence) {
    Random::InitState(99);
    // One draw first, so the saved state is one from the middle of a sequence and not simply what
    // the seed produced.
    Random::NextUInt32();
    const Random::State saved = Random::GetState();
    const std::vector<float> first = DrawMixed();
    Random::SetState(saved);
    EXPECT_EQ(DrawMixed(), first);
}

TEST(RandomTest, GeneratorIsXoshiro128StarStar) {
    Random::SetState({{1, 2, 3, 4}});
    // The first output takes the second state word: 2 * 5 = 10, rotated left by 7 is 1280, times 9
    // is 11520. The step then turns that word into 0, which makes the second output 0.
    const std::uint32_t expected[] = {11520, 0, 5927040, 70819200, 2031721883, 1637235492};
    for (std::uint32_t value : expected) {
        EXPECT_EQ(Random::NextUInt32(), value);
    }
    Random::SetState({{1, 2, 3, 4}});
    // The first 32-bit draw fills the high half and the second the low half.
    EXPECT_EQ(Random::NextUInt64(), (std::uint64_t{11520} << 32) | 0u);
}

TEST(RandomTest, AllZeroStateStillProducesNumbers) {
    // Left as it is, an all-zero xoshiro state would yield zeros for ever, so at least one of
    // three draws has to differ from 0.
    Random::SetState({});
    EXPECT_NE(Random::NextUInt32() | Random::NextUInt32() | Random::NextUInt32(), 0u);
}

TEST(RandomTest, IntegerRangeStaysInBoundsAndReachesEveryValue) {
    Random::InitState(5);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        const int value = Random::Range(-3, 4);
        ASSERT_GE(value, -3);
        ASSERT_LT(value, 4);
        seen.insert(value);
    }
    // The upper bound is excluded, so -3 to 3 makes seven values.
    EXPECT_EQ(seen.size(), 7u);
    for (int i = 0; i < 200; ++i) {
        ASSERT_EQ(Random::Range(5, 6), 5);
        // The width of this range is 2^32 - 1, which does not fit in an int.
        const int wide = Random::Range(INT_MIN, INT_MAX);
        ASSERT_LT(wide, INT_MAX);
    }
    EXPECT_EQ(Random::Range(5, 5), 5);
    // An empty or reversed integer range returns its first argument.
    EXPECT_EQ(Random::Range(5, 3), 5);
}

TEST(RandomTest, FloatDrawsStayInsideTheirShapes) {
    Random::InitState(11);
    for (int i = 0; i < 2000; ++i) {
        const float value = Random::Value();
        ASSERT_GE(value, 0.0f);
        ASSERT_LE(value, 1.0f);
        // Float bounds may come in either order, and here both ends are allowed.
        const float ranged = Random::Range(3.0f, -2.0f);
        ASSERT_GE(ranged, -2.0f);
        ASSERT_LE(ranged, 3.0f);
        ASSERT_LE(SqrMagnitude(Random::InsideUnitSphere()), 1.0f);
        ASSERT_LE(SqrMagnitude(Random::InsideUnitCircle()), 1.0f);
        ASSERT_NEAR(Magnitude(Random::OnUnitSphere()), 1.0f, 1e-5f);
        ASSERT_NEAR(glm::length(Random::RotationUniform()), 1.0f, 1e-5f);
    }
    EXPECT_EQ(Random::Range(2.5f, 2.5f), 2.5f);
}

TEST(RandomTest, SphereDrawsAreCentred) {
    Random::InitState(3);
    Vector3 sum{};
    const int count = 4000;
    for (int i = 0; i < count; ++i) {
        sum += Random::OnUnitSphere();
    }
    // The mean of 4000 independent unit vectors is typically about 1 / sqrt(4000) = 0.016 long, so
    // 0.05 leaves room for chance but not for a clear bias.
    EXPECT_LT(Magnitude(sum / float(count)), 0.05f);
}

TEST(RandomTest, GuidIsVersionFourLowerCase) {
    // The third group starts with the version digit 4. The fourth starts with 8, 9, a or b, the
    // digits whose top two bits are 10.
    const std::regex pattern(
        "^[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
    std::set<std::string> seen;
    for (int i = 0; i < 100; ++i) {
        const std::string guid = Random::NewGuid();
        ASSERT_TRUE(std::regex_match(guid, pattern)) << guid;
        seen.insert(guid);
    }
    EXPECT_EQ(seen.size(), 100u);
}

TEST(RandomTest, GuidsDoNotConsumeTheSeededSequence) {
    Random::InitState(8);
    const std::uint32_t expected = Random::NextUInt32();
    Random::InitState(8);
    Random::NewGuid();
    EXPECT_EQ(Random::NextUInt32(), expected);
}

}  // namespace
}  // namespace engine
