/*
 * Hands the tournament code two callbacks, load and unload, that look up the scene handler at each
 * call. While there is no handler, a request does nothing and its completion callback is not run.
 */
#include "app/MetagameLinks.h"

#include "game/scenes/SceneHandler.h"
#include "metagame/tournaments/TournamentManagerBase.h"

namespace app {

void LinkMetagameToGame() {
    QvGameplay::Tournaments::TournamentManagerBase::SetScenarioLoader(
        {[](const std::string& key, const std::string& scene, std::function<void()> loaded) {
             if (SceneHandler* handler = SceneHandler::Instance()) {
                 handler->LoadScenario(key, scene, std::move(loaded), false, false);
             }
         },
         [](const std::string& key, std::function<void()> unloaded) {
             if (SceneHandler* handler = SceneHandler::Instance()) {
                 handler->UnloadScenario(key, std::move(unloaded));
             }
         }});
}

}  // namespace app
