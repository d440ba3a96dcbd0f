#include "app/ContentTypes.h"

#include "core/startup/CoreTypes.h"
#include "engine/content/EngineTypes.h"
#include "game/GameTypes.h"
#include "toolkit/input/InputTypes.h"

namespace app {

void RegisterContentTypes(engine::TypeRegistry& types) {
    engine::RegisterEngineTypes(types);
    QvCore::RegisterCoreTypes(types);
    QvGameplay::RegisterInputTypes(types);
    RegisterGameTypes(types);
}

}  // namespace app
