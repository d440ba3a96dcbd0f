#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/events/Event.h"
#include "core/services/AnalyticsServices.h"
#include "core/services/SettingsServices.h"
#include "settings/GameSettings.h"
#include "settings/GameSettingsServer.h"

namespace QvGameSettings {

// Owns the current settings document. It starts from the built-in defaults; a read never waits
// and returns the current document, and starts a request in the background when the last
// successful answer is more than GAME_SETTINGS_REQUEST_DELAY old and none is pending. A new player
// requests at once. A cached answer becomes the current document silently; every successful
// answer that yields a document becomes current, has the server write its cache file, raises
// GameSettingsUpdated and reports "game_settings_received". Times are epoch ms of the engine's
// wall clock. Main thread only.
class GameSettingsManager final : public QvCore::Services::IGameSettingsManager,
                                  public GameSettingsServer::IDelegate {
public:
    static constexpr std::int64_t GAME_SETTINGS_REQUEST_DELAY = 600000;
    static constexpr std::int32_t GAME_SETTINGS_REQUEST_CACHE_TIME = 540000;

    // The source of the built-in document.
    class IDelegate {
    public:
        virtual ~IDelegate() = default;
        // Null when there is none.
        virtual std::shared_ptr<GameSettings::GameSettings> GetGameSettings() = 0;
    };

    // Makes the analytics side's settings-received event (duration in ms, boot count).
    using ReceivedEventFactory = std::function<std::shared_ptr<QvCore::Services::ClosedSchema>(
        float durationMs, int bootCount)>;

    // Epoch ms at which the start-up wait for the settings began; negative before.
    using LoadingStartSource = std::function<std::int64_t()>;

    // loadingStart empty: the load wait's own start time.
    explicit GameSettingsManager(ReceivedEventFactory receivedEvent = {},
                                 LoadingStartSource loadingStart = {});
    GameSettingsManager(const GameSettingsManager&) = delete;
    GameSettingsManager& operator=(const GameSettingsManager&) = delete;

    // Once: takes the delegate's document (the constructor defaults without one) and listens for
    // new players.
    void Initialise(IDelegate* del);

    std::shared_ptr<GameSettings::GameSettings> GetGameSettings() override;
    void RequestGameSettings();
    // A new player: the settings are requested at once, also while a request is pending.
    void HandleNewPlayer();
    void DoOnApplicationPause(bool isPaused) override;
    // A document from the server or its cache has been taken in this run.
    bool HasSettings() const { return m_hasSettings; }
    // The next read requests again, without a fresh cached answer.
    void InvalidateSettings();

    // The settings server's answers.
    void GetGameSettingsSuccess(QvServer::Server::ResponseObjectHandler* objHandler) override;
    void GetGameSettingsCache(QvServer::Server::ResponseObjectHandler* objHandler) override;
    void GetGameSettingsFail() override;

private:
    void ReportReceived();

    ReceivedEventFactory m_receivedEvent;
    LoadingStartSource m_loadingStart;
    std::shared_ptr<GameSettings::GameSettings> m_gameSettings;
    std::int64_t m_lastGameSettingsRequestTime = 0;
    bool m_requestSent = false;
    bool m_hasSettings = false;
    std::int64_t m_totalTimeInPause = 0;
    std::int64_t m_lastPauseTime = 0;
    std::unique_ptr<GameSettingsServer> m_server;
    QvCore::Events::ScopedSubscription m_newPlayerSubscription;
};

}  // namespace QvGameSettings
