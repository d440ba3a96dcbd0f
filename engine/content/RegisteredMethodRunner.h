#pragma once

namespace engine {

// Installs the MethodCalls runner that content's method calls by name (animation events) use:
// the method is looked up among the registered methods of the target object's components and
// called on every component whose type has one taking the call's argument (a whole number is
// handed to a float argument as well). A call that finds no such method is logged as a warning.
void InstallRegisteredMethodRunner();

}  // namespace engine
