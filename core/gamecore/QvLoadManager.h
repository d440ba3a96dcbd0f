#pragma once

#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"

namespace QvGameCore::LoadGame {

// Keeps the objects that hold the start of the game back; when the last one unregisters, the
// load is over and LoadScreenClosedEvent is raised. Made by the start-up object. Main thread.
class QvLoadManager {
public:
    // gameCoreInterface and canvasObject may be empty. No loading screen is made here yet, so the
    // tracking-permission pop-up is tried at once.
    void Initialise(engine::Ref<engine::Component> gameCoreInterface,
                    engine::Ref<engine::GameObject> canvasObject);

    // Any object, by identity; registering one twice keeps one entry.
    void AddObject(const void* objectReference);
    // Removes the object when registered, then checks whether all are done.
    void UnregisterObject(const void* objectReference);

    std::size_t GetRegisteredCount() const { return m_objectsRegistered.size(); }
    engine::Component* GetGameCoreInterface() const { return m_gameCoreInterface.Get(); }
    engine::GameObject* GetCanvasObject() const { return m_canvasObject.Get(); }

private:
    void CheckIfAllObjectsDone();

    std::vector<const void*> m_objectsRegistered;
    engine::Ref<engine::Component> m_gameCoreInterface;
    engine::Ref<engine::GameObject> m_canvasObject;
};

}  // namespace QvGameCore::LoadGame
