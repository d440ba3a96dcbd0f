/*
 * Keeps a list of the objects still busy and closes the loading screen once that list is empty.
 * Initialise builds the screen from the scene's template and puts the settings wait on it; that
 * wait then registers and unregisters like any other object. Each unregistration ends in the check
 * that closes the screen and raises the event.
 */
#include "core/gamecore/QvLoadManager.h"

#include <algorithm>

#include "core/facade/Umbrella.h"
#include "core/gamecore/GameCoreInterface.h"
#include "core/gamecore/QvLoadEvents.h"
#include "core/gamecore/QvLoadGameSettings.h"
#include "engine/object/Objects.h"
#include "engine/object/Transform.h"

namespace QvGameCore::LoadGame {

void QvLoadManager::Initialise(engine::Ref<engine::Component> gameCoreInterface,
                               engine::Ref<engine::GameObject> canvasObject) {
    m_loadScreen = CreateLoadScreen(gameCoreInterface.Get(), canvasObject.Get());
    if (!m_loadScreen) {
        QvCore::Umbrella::Core().TryShowIDFAPopUp({});
    }
}

engine::GameObject* QvLoadManager::CreateLoadScreen(engine::Component* gameCoreInterface,
                                                    engine::GameObject* canvasObject) {
    // The cast gives nullptr both for an empty reference and for a component of another class, so
    // both end without a screen.
    const auto* settings = dynamic_cast<const GameCoreInterface*>(gameCoreInterface);
    engine::GameObject* loadScreenTemplate =
        settings ? settings->GetLoadingScreenPrefab() : nullptr;
    if (!loadScreenTemplate || !canvasObject) {
        return nullptr;
    }
    engine::GameObject* loadScreen =
        engine::Instantiate(*loadScreenTemplate, canvasObject->GetTransform());
    loadScreen->AddComponent<QvLoadGameSettings>();
    // The mark goes on the topmost object above the screen, so the canvas it hangs under is kept
    // along with it.
    engine::DontDestroyOnLoad(loadScreen->GetTransform()->GetRoot()->GetGameObject());
    return loadScreen;
}

void QvLoadManager::AddObject(const void* objectReference) {
    if (std::find(m_objectsRegistered.begin(), m_objectsRegistered.end(), objectReference) ==
        m_objectsRegistered.end()) {
        m_objectsRegistered.push_back(objectReference);
    }
}

void QvLoadManager::UnregisterObject(const void* objectReference) {
    std::erase(m_objectsRegistered, objectReference);
    // The check runs even when nothing was erased, so a call with an already empty list raises the
    // closed event again.
    CheckIfAllObjectsDone();
}

void QvLoadManager::CheckIfAllObjectsDone() {
    if (!m_objectsRegistered.empty()) {
        return;
    }
    if (engine::GameObject* loadScreen = m_loadScreen.Get()) {
        engine::Destroy(loadScreen);
        // Cleared before the event goes out, so listeners that call GetLoadScreen already get
        // nullptr.
        m_loadScreen = nullptr;
    }
    QvLoadEvents::SendLoadScreenClosedEvent();
}

}  // namespace QvGameCore::LoadGame
