/*
 * Registers only the settings component; the controller that reads it is added in code by
 * QvInputController::AddTo.
 */
#include "core/input/InputTypes.h"

#include "core/input/CoreInputInterface.h"
#include "engine/reflect/TypeRegistry.h"

namespace QvCore::Input {

void RegisterInputTypes(engine::TypeRegistry& registry) {
    registry.Register<CoreInputInterface>();
}

}  // namespace QvCore::Input
