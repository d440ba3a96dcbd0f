#include "toolkit/input/InputTypes.h"

#include "toolkit/input/TouchArea.h"

namespace QvGameplay {

void RegisterInputTypes(engine::TypeRegistry& registry) {
    registry.Register<TouchArea>();
}

}  // namespace QvGameplay
