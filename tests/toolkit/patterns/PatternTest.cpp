/*
 * Checks how a pattern plays the movements on its object one after another. Add builds the
 * movements while the object is inactive, and Wake adds the pattern and activates the object, so
 * the pattern finds them together when it wakes. The tests then step frames and compare the
 * current index, the movement timers and the transform. Order matters: the sequence follows the
 * order in which the movements were added.
 */
#include "toolkit/patterns/Pattern.h"

#include "engine/render/LineRenderer.h"
#include "support/EngineTest.h"
#include "toolkit/patterns/PatternDrawer.h"

namespace {

using engine::GameObject;
using Type = QvGameplay::PatternMovement::TYPE;

// Frames of 0.125 s (exact in binary); a pattern of movements added to one object before it wakes.
class PatternTest : public testing_support::EngineTest {
protected:
    PatternTest() : EngineTest(0.125) {
        // Inactive from the start, so that nothing wakes or plays while a test is still setting
        // fields.
        object = GameObject::Create("Patterned");
        object->SetActive(false);
    }

    QvGameplay::PatternMovement* Add(Type type, float duration, engine::Vector3 end) {
        auto* movement = object->AddComponent<QvGameplay::PatternMovement>();
        movement->m_type = type;
        movement->m_duration = duration;
        movement->m_initial = {};
        movement->m_end = end;
        return movement;
    }

    QvGameplay::Pattern* Wake() {
        auto* pattern = object->AddComponent<QvGameplay::Pattern>();
        object->SetActive(true);
        return pattern;
    }

    float X() const { return object->GetTransform()->GetLocalPosition().x; }

    GameObject* object = nullptr;
};

TEST_F(PatternTest, AnOffsetSkipsIntoTheMovementItFallsIn) {
    auto* first = Add(Type::POSITION, 1.0f, {10, 0, 0});
    first->m_playAtStart = true;
    first->m_loops = 3;
    auto* second = Add(Type::SCALE, 2.0f, {2, 2, 2});
    auto* pattern = Wake();
    // On waking the pattern takes control of its movements: it clears their own start flag and
    // loops, which would otherwise compete with the sequence.
    EXPECT_FALSE(first->PlayAtStart());
    EXPECT_EQ(first->Loops(), 0);
    // The offset is set after waking but before the first frame, when the pattern starts. The
    // first movement uses up 1 s of it and leaves 0.5 s for the second.
    pattern->m_timeOffset = 1.5f;
    Frames(1);
    EXPECT_EQ(pattern->m_current, 1);
    EXPECT_TRUE(second->IsActive());
    EXPECT_FALSE(first->IsActive());
    // 0.5 s in at start, 0.625 s after the first frame.
    EXPECT_NEAR(object->GetTransform()->GetLocalScale().x, 0.625f, 1e-4f);
}

TEST_F(PatternTest, LeftoverTimeCarriesIntoTheNextMovementAndTheSequenceWraps) {
    Add(Type::POSITION, 0.25f, {10, 0, 0});
    Add(Type::DELAY, 0.25f, {});
    auto* pattern = Wake();
    Frames(3);
    // The first movement ended in frame 2 and the delay has run one frame.
    EXPECT_EQ(pattern->m_current, 1);
    EXPECT_NEAR(X(), 10.0f, 1e-4f);
    // Components come back in the order they were added, so index 1 is the delay.
    EXPECT_NEAR(object->GetComponents<QvGameplay::PatternMovement>()[1]->m_timer, 0.125f, 1e-6f);
    Frames(2);
    // The delay ended in frame 4; the first movement is one frame in again.
    EXPECT_EQ(pattern->m_current, 0);
    // One frame is half of the 0.25 s movement, hence x = 5.
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
}

TEST_F(PatternTest, PingPongPlaysTheLastMovementAgainBackwards) {
    Add(Type::POSITION, 0.5f, {10, 0, 0});
    Add(Type::POSITION, 0.5f, {0, 0, 0})->m_initial = {10, 0, 0};
    // Wake is not used here because ping-pong has to be set before the object becomes active.
    object->AddComponent<QvGameplay::Pattern>()->m_pingpong = true;
    object->SetActive(true);
    auto* pattern = object->GetComponent<QvGameplay::Pattern>();
    Frames(10);
    // The second movement ended at 1 s and replays reversed: halfway back at 1.25 s.
    EXPECT_TRUE(pattern->m_backWards);
    EXPECT_EQ(pattern->m_current, 1);
    // The second movement runs from 10 to 0; reversed, it goes from 0 to 10 and is at 5 after 0.25
    // of its 0.5 s.
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
    pattern->StopPattern();
    Frames(2);
    EXPECT_NEAR(X(), 5.0f, 1e-4f);
}

// No movement here uses up time, so a sequence that kept wrapping would never get through its
// leftover time. The pattern ends instead, and PlayNext does not revive it, even with a negative
// offset.
TEST_F(PatternTest, ASequenceWithoutLengthEnds) {
    auto* only = Add(Type::POSITION, 0.0f, {10, 0, 0});
    Add(Type::DELAY, 0.0f, {});
    auto* pattern = Wake();
    Frames(3);
    EXPECT_FALSE(only->IsActive());
    pattern->m_timeOffset = -1.0f;
    pattern->PlayNext();
    EXPECT_FALSE(only->IsActive());
}

TEST_F(PatternTest, TheDrawerLinesEachPositionMovement) {
    GameObject* parent = GameObject::Create("Parent");
    parent->GetTransform()->SetPosition({0, 5, 0});
    object->GetTransform()->SetParent(parent->GetTransform());
    Add(Type::POSITION, 1.0f, {10, 0, 0});
    Add(Type::SCALE, 1.0f, {2, 2, 2});
    object->AddComponent<QvGameplay::PatternDrawer>();
    // With playback off the object stays in place while its path is drawn.
    object->AddComponent<QvGameplay::Pattern>()->m_playOnStart = false;
    object->SetActive(true);
    Frames(1);
    const auto lines = object->GetComponentsInChildren<engine::LineRenderer>();
    // The scale movement gets no line.
    ASSERT_EQ(lines.size(), 1u);
    ASSERT_EQ(lines[0]->GetPositionCount(), 2u);
    // The line is in world space: the parent's height of 5 is added to both ends.
    EXPECT_EQ(lines[0]->GetPositions()[0], engine::Vector3(0, 5, 0));
    EXPECT_EQ(lines[0]->GetPositions()[1], engine::Vector3(10, 5, 0));
}

}  // namespace
