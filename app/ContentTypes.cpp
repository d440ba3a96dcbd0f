#include "app/ContentTypes.h"

#include "core/startup/CoreTypes.h"
#include "engine/content/EngineTypes.h"
#include "engine/reflect/TypeRegistry.h"
#include "game/cameras/CamerasTypes.h"
#include "game/config/ConfigTypes.h"
#include "game/containers/ContainersTypes.h"
#include "game/flow/FlowTypes.h"
#include "game/gamescreen/GameScreenTypes.h"
#include "game/levels/LevelsTypes.h"
#include "game/manager/ManagerTypes.h"
#include "game/scenes/ScenesTypes.h"
#include "game/screens/ScreensTypes.h"
#include "game/shelf/ShelfTypes.h"
#include "game/tutorial/TutorialTypes.h"
#include "toolkit/input/InputTypes.h"

namespace app {

void RegisterContentTypes(engine::TypeRegistry& types) {
    engine::RegisterEngineTypes(types);
    QvCore::RegisterCoreTypes(types);
    QvGameplay::RegisterInputTypes(types);
    RegisterConfigTypes(types);
    RegisterCamerasTypes(types);
    RegisterScenesTypes(types);
    RegisterLevelsTypes(types);
    RegisterScreensTypes(types);
    RegisterFlowTypes(types);
    RegisterTutorialTypes(types);
    RegisterContainersTypes(types);
    RegisterShelfTypes(types);
    RegisterManagerTypes(types);
    RegisterGameScreenTypes(types);
}

}  // namespace app
