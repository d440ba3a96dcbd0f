/*
 * Draws guide lines once, at start: each position movement on the object gets its own line
 * renderer, whose two points are the movement's ends turned into world space. Movements of other
 * types are passed over, and nothing here updates a line if its movement or parent changes later.
 */
#include "toolkit/patterns/PatternDrawer.h"

#include "engine/resource/SharedResourceCodec.h"
#include "toolkit/patterns/PatternMovement.h"
#include "toolkit/splines/GuideLine.h"

namespace QvGameplay {

namespace {

// A movement's local position as a world point: its values are world distances from the
// animated object's parent.
engine::Vector3 WorldPoint(const engine::Transform& moved, const engine::Vector3& value) {
    // The parent's scale is left out because PatternMovement divides it out of the positions it
    // applies.
    const engine::Transform* parent = moved.GetParent();
    return parent != nullptr ? parent->GetPosition() + parent->GetRotation() * value : value;
}

}  // namespace

void PatternDrawer::Reflect(engine::TypeBuilder<PatternDrawer>& t) {
    t.Field("m_lineRenderPrefab", &PatternDrawer::m_lineRenderPrefab)
        .Field("m_lineMat", &PatternDrawer::m_lineMat)
        .Field("m_lineCurve", &PatternDrawer::m_lineCurve);
}

void PatternDrawer::Start() {
    for (PatternMovement* movement : GetComponents<PatternMovement>()) {
        if (movement->GetPatternType() != PatternMovement::TYPE::POSITION) {
            continue;
        }
        engine::LineRenderer* line =
            CreateGuideLine(*GetTransform(), m_lineRenderPrefab, m_lineMat, m_lineCurve);
        if (line == nullptr) {
            continue;
        }
        const engine::Transform& moved = movement->MovementTransform();
        // The points are already in world space, so the line's own transform must not be added to
        // them.
        line->SetUseWorldSpace(true);
        line->SetPositions(
            {WorldPoint(moved, movement->Initial()), WorldPoint(moved, movement->End())});
    }
}

}  // namespace QvGameplay
