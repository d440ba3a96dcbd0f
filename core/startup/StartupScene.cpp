#include "core/startup/StartupScene.h"

#include <memory>

#include "core/startup/Bootstrap.h"
#include "engine/object/Lifecycle.h"

namespace QvCore {

engine::GameObject* BuildStartupScene(engine::Scene& scene) {
    std::unique_ptr<engine::GameObject> startup = engine::GameObject::CreateDetached("Bootstrap");
    startup->AddComponent<Bootstrap>();
    return engine::Lifecycle::AttachTree(std::move(startup), scene, nullptr);
}

}  // namespace QvCore
