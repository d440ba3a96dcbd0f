#include "core/startup/StartupScene.h"

#include <memory>
#include <string>

#include "core/savedata/SaveDataInterface.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/ServiceSceneComponents.h"
#include "engine/object/Lifecycle.h"

namespace QvCore {

engine::SceneContent StartupSceneContent() {
    engine::SceneContent content;
    std::unique_ptr<engine::GameObject> startup = engine::GameObject::CreateDetached("Bootstrap");
    auto* saveDataInterface = startup->AddComponent<ProjectSaveDataInterface>();
    engine::Component* audioInterface = AddAudioComponents(*startup);
    auto* bootstrap = startup->AddComponent<Bootstrap>();
    bootstrap->m_saveDataInterface = saveDataInterface;
    bootstrap->m_audioInterface = audioInterface;
    content.roots.push_back(std::move(startup));
    return content;
}

void RegisterStartupScene() {
    engine::RegisterSceneBuilder(std::string(kStartupSceneName), StartupSceneContent);
}

engine::GameObject* BuildStartupScene(engine::Scene& scene) {
    engine::SceneContent content = StartupSceneContent();
    return engine::Lifecycle::AttachTree(std::move(content.roots.front()), scene, nullptr);
}

}  // namespace QvCore
