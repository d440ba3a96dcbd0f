#include "core/startup/StartupScene.h"

#include <memory>

#include "core/savedata/SaveDataInterface.h"
#include "core/startup/Bootstrap.h"
#include "engine/object/Lifecycle.h"

namespace QvCore {

engine::GameObject* BuildStartupScene(engine::Scene& scene) {
    std::unique_ptr<engine::GameObject> startup = engine::GameObject::CreateDetached("Bootstrap");
    auto* saveDataInterface = startup->AddComponent<ProjectSaveDataInterface>();
    startup->AddComponent<Bootstrap>()->m_saveDataInterface = saveDataInterface;
    return engine::Lifecycle::AttachTree(std::move(startup), scene, nullptr);
}

}  // namespace QvCore
