/*
 * Keeps one current settings document and decides when to ask for a newer one. Reads return that
 * document and may start a request through GameSettingsServer, whose answers come back through the
 * success, cache and fail callbacks. m_requestSent holds back further requests from reads until a
 * success or failure clears it, while m_hasSettings decides whether a cached answer will do.
 * Initialise must come first, as it creates both the server object and the first document.
 */
#include "settings/GameSettingsManager.h"

#include "core/events/GameSettingsEvents.h"
#include "core/facade/Umbrella.h"
#include "core/gamecore/QvLoadGameSettings.h"
#include "engine/time/WallClock.h"
#include "server/ResponseObjectHandler.h"
#include "server/events/ServerEvents.h"

namespace QvGameSettings {

using Settings = GameSettings::GameSettings;
using QvServer::Server::ResponseObjectHandler;

GameSettingsManager::GameSettingsManager(ReceivedEventFactory receivedEvent,
                                         LoadingStartSource loadingStart)
    : m_receivedEvent(std::move(receivedEvent)),
      m_loadingStart(
          loadingStart
              ? std::move(loadingStart)
              : LoadingStartSource(&QvGameCore::LoadGame::QvLoadGameSettings::LoadingStartTime)) {}

void GameSettingsManager::Initialise(IDelegate* del) {
    auto& newPlayer = QvServer::Events::ServerEvents::NewPlayer();
    // The player itself is not needed.
    m_newPlayerSubscription = QvCore::Events::ScopedSubscription(
        newPlayer, newPlayer.Subscribe([this](const auto&) { HandleNewPlayer(); }));
    m_server = std::make_unique<GameSettingsServer>(*this);
    m_gameSettings = del ? del->GetGameSettings() : nullptr;
    // Falls back to a default document, so reads after Initialise have one to return.
    if (!m_gameSettings) {
        m_gameSettings = std::make_shared<Settings>();
    }
}

std::shared_ptr<Settings> GameSettingsManager::GetGameSettings() {
    // The request time starts at 0, so the first read is always overdue. After a success at
    // 1000000, a read at 1600000 sends nothing and one at 1600001 does.
    const std::int64_t age = engine::WallClock::NowMilliseconds() - m_lastGameSettingsRequestTime;
    if (age > GAME_SETTINGS_REQUEST_DELAY && !m_requestSent) {
        RequestGameSettings();
    }
    return m_gameSettings;
}

void GameSettingsManager::RequestGameSettings() {
    if (!m_server) {
        return;
    }
    // Set before the call, so that an answer arriving inside it could still clear the flag.
    m_requestSent = true;
    // A timeout of 0 rules out cached answers. The other value is shorter than the request delay,
    // so when a read finds the last success overdue, a cached copy of that answer is too old to be
    // used again.
    m_server->GetGameSettings(m_hasSettings ? GAME_SETTINGS_REQUEST_CACHE_TIME : 0);
}

void GameSettingsManager::HandleNewPlayer() {
    m_lastGameSettingsRequestTime = 0;
    // Cleared before the request so that its cache timeout is 0 and settings cached earlier can't
    // answer for the new player.
    m_hasSettings = false;
    RequestGameSettings();
}

void GameSettingsManager::InvalidateSettings() {
    m_lastGameSettingsRequestTime = 0;
    m_hasSettings = false;
}

void GameSettingsManager::DoOnApplicationPause(bool isPaused) {
    const std::int64_t now = engine::WallClock::NowMilliseconds();
    if (isPaused) {
        m_lastPauseTime = now;
    } else if (m_lastPauseTime > 0) {
        // A pause at 5000 and a resume at 8000 add 3000. A resume with no pause before it adds
        // nothing.
        m_totalTimeInPause += now - m_lastPauseTime;
    }
}

void GameSettingsManager::GetGameSettingsCache(ResponseObjectHandler* objHandler) {
    m_hasSettings = true;
    if (auto cached = objHandler ? objHandler->GetHit<Settings>(Settings::OBJECT_ID) : nullptr) {
        m_gameSettings = std::move(cached);
    }
}

void GameSettingsManager::GetGameSettingsSuccess(ResponseObjectHandler* objHandler) {
    m_requestSent = false;
    m_hasSettings = true;
    // Stamped before the document is looked for, so a successful answer without one also waits out
    // the full delay.
    m_lastGameSettingsRequestTime = engine::WallClock::NowMilliseconds();
    std::shared_ptr<Settings> settings;
    if (objHandler) {
        settings = objHandler->GetHelperObject<Settings>();
        if (!settings) {
            settings = objHandler->GetHit<Settings>(Settings::OBJECT_ID);
        }
    }
    if (!settings) {
        return;
    }
    // Swapped in before the event goes out, so listeners that read the settings get the new
    // document.
    m_gameSettings = std::move(settings);
    QvCore::Umbrella::Server().WriteOutCache();
    GameSettingsEvents::SendGameSettingsUpdatedEvent();
    ReportReceived();
}

void GameSettingsManager::GetGameSettingsFail() {
    // The request time stays as it was, so an overdue read can try again at once.
    m_requestSent = false;
}

void GameSettingsManager::ReportReceived() {
    QvCore::Services::IUseStatsManager* useStats = QvCore::Umbrella::Core().GetUseStats();
    if (!useStats || !m_receivedEvent) {
        return;
    }
    const std::int64_t loadingStart = m_loadingStart();
    // With a start at 10000, 3000 spent paused and the clock at 25000, the duration is 12000. A
    // negative start reports 0.
    const std::int64_t duration =
        loadingStart >= 0 ? engine::WallClock::NowMilliseconds() - loadingStart - m_totalTimeInPause
                          : 0;
    QvCore::Umbrella::Analytics().AddEvent(
        m_receivedEvent(static_cast<float>(duration), useStats->GetNumberOfBoots()));
}

}  // namespace QvGameSettings
