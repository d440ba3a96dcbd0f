/*
 * Registers three types, the settings asset and both assert components, with the registry it is
 * given, in a fixed order.
 */
#include "core/debug/DebugTypes.h"

#include "core/debug/AssertDialog.h"
#include "core/debug/AssertManager.h"
#include "core/debug/DebuggerSettingsScriptable.h"
#include "engine/reflect/TypeRegistry.h"

namespace QvCore::Debug {

void RegisterDebugTypes(engine::TypeRegistry& registry) {
    registry.Register<DebuggerSettingsScriptable>();
    registry.Register<AssertManager>();
    registry.Register<AssertDialog>();
}

}  // namespace QvCore::Debug
