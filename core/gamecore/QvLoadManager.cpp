#include "core/gamecore/QvLoadManager.h"

#include <algorithm>

#include "core/facade/Umbrella.h"
#include "core/gamecore/QvLoadEvents.h"

namespace QvGameCore::LoadGame {

void QvLoadManager::Initialise(engine::Ref<engine::Component> gameCoreInterface,
                               engine::Ref<engine::GameObject> canvasObject) {
    m_gameCoreInterface = std::move(gameCoreInterface);
    m_canvasObject = std::move(canvasObject);
    QvCore::Umbrella::Core().TryShowIDFAPopUp({});
}

void QvLoadManager::AddObject(const void* objectReference) {
    if (std::find(m_objectsRegistered.begin(), m_objectsRegistered.end(), objectReference) ==
        m_objectsRegistered.end()) {
        m_objectsRegistered.push_back(objectReference);
    }
}

void QvLoadManager::UnregisterObject(const void* objectReference) {
    std::erase(m_objectsRegistered, objectReference);
    CheckIfAllObjectsDone();
}

void QvLoadManager::CheckIfAllObjectsDone() {
    if (m_objectsRegistered.empty()) {
        QvLoadEvents::SendLoadScreenClosedEvent();
    }
}

}  // namespace QvGameCore::LoadGame
