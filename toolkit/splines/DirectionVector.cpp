/*
 * Picks one of the transform's up, forward or right directions, negated for the opposite three.
 */
#include "toolkit/splines/DirectionVector.h"

namespace QvGameplay {

engine::Vector3 AxisOf(const engine::Transform& transform, DirectionVector direction) {
    switch (direction) {
        case DirectionVector::UP:
            return transform.GetUp();
        case DirectionVector::DOWN:
            return -transform.GetUp();
        case DirectionVector::FORWARD:
            return transform.GetForward();
        case DirectionVector::BACKWARD:
            return -transform.GetForward();
        case DirectionVector::LEFT:
            return -transform.GetRight();
        case DirectionVector::RIGHT:
            return transform.GetRight();
    }
    // Reached only by a number cast to the enum, since the switch has a case for each named value.
    return {};
}

}  // namespace QvGameplay
