#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace QvGameCore::LoadGame {

// Holds the start of the game back: the loading screen (a copy of the scene's template under the
// core canvas, with the wait for the remote settings on it) stays while any registered object
// has not finished. When the last one unregisters, the loading screen is destroyed and
// LoadScreenClosedEvent is raised. Made by the start-up object. Main thread.
class QvLoadManager {
public:
    // gameCoreInterface (a GameCoreInterface) and canvasObject may be empty: then there is no
    // loading screen and the tracking-permission pop-up is tried at once.
    void Initialise(engine::Ref<engine::Component> gameCoreInterface,
                    engine::Ref<engine::GameObject> canvasObject);

    // Any object, by identity; registering one twice keeps one entry.
    void AddObject(const void* objectReference);
    // Removes the object when registered, then checks whether all are done.
    void UnregisterObject(const void* objectReference);

    std::size_t GetRegisteredCount() const { return m_objectsRegistered.size(); }
    // The loading screen while it is up, else nullptr.
    engine::GameObject* GetLoadScreen() const { return m_loadScreen.Get(); }

private:
    // The loading screen under the canvas, or nullptr when a part is missing.
    static engine::GameObject* CreateLoadScreen(engine::Component* gameCoreInterface,
                                                engine::GameObject* canvasObject);
    void CheckIfAllObjectsDone();

    std::vector<const void*> m_objectsRegistered;
    engine::Ref<engine::GameObject> m_loadScreen;
};

}  // namespace QvGameCore::LoadGame
