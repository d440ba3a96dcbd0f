#pragma once

#include "core/startup/ServiceFactories.h"

namespace app {

// The services the start-up object makes, as this program provides them: the composition root
// that knows every subsystem.
QvCore::ServiceFactories MakeServiceFactories();

}  // namespace app
