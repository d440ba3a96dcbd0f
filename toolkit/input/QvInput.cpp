/*
 * Forwards the three button queries unchanged to the facade's core object, keeping no state, so
 * each answer is that object's at the call.
 */
#include "toolkit/input/QvInput.h"

#include "core/facade/Umbrella.h"

namespace QvGameplay {

bool QvInput::GetMouseButtonDown(int fingerIndex) {
    return QvCore::Umbrella::Core().GetMouseButtonDown(fingerIndex);
}

bool QvInput::GetMouseButton(int fingerIndex) {
    return QvCore::Umbrella::Core().GetMouseButton(fingerIndex);
}

bool QvInput::GetMouseButtonUp(int fingerIndex) {
    return QvCore::Umbrella::Core().GetMouseButtonUp(fingerIndex);
}

}  // namespace QvGameplay
