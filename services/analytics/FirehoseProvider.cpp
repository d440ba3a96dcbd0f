/*
 * Turns each logged event into a JSON tree, gathers the trees in a cache and sends them as one
 * request body. LogEventInternal caches first and then checks the threshold, so the new event
 * counts towards it; FlushSession skips the threshold. FlushCache either sends or discards, and
 * leaves the cache empty in both cases. Locally stored events join the batch only when a send
 * happens.
 */
#include "services/analytics/FirehoseProvider.h"

#include <algorithm>
#include <utility>

#include "core/device/VendorID.h"
#include "core/facade/Umbrella.h"
#include "core/json/JsonSerializer.h"
#include "engine/log/Log.h"
#include "engine/sdk/CrashReporter.h"
#include "server/Request.h"
#include "server/ServerHosts.h"
#include "services/analytics/EventJson.h"
#include "settings/GameSettings.h"

namespace QvAnalytics::Analytics {
namespace {

std::shared_ptr<const FirehoseProvider::Settings> CurrentFirehoseSettings() {
    const auto settings = QvCore::Umbrella::GameSettings().GetGameSettings();
    return settings ? settings->firehoseSettings : nullptr;
}

// Keeps an id that is already a non-empty text; a missing, empty or non-text one is replaced with
// the current player's.
void FillPlayerId(engine::JsonTree& event, const std::string& playerId) {
    const auto found = event.find(FirehoseProvider::PLAYER_ID_KEY);
    if (found == event.end() || !found->is_string() || found->get<std::string>().empty()) {
        event[FirehoseProvider::PLAYER_ID_KEY] = playerId;
    }
}

// A text code is taken as it is, because dump would put quotes around it; a number such as 503
// becomes "503". A missing or null code gives "-2".
std::string FirehoseErrorCode(const engine::JsonTree& error) {
    const auto found = error.find("code");
    if (found == error.end() || found->is_null()) {
        return "-2";
    }
    return found->is_string() ? found->get<std::string>() : found->dump();
}

}  // namespace

std::string FirehoseProvider::BuiltInEndpoint() {
    const std::string base = QvServer::Server::ServerHosts::FromEnvironment().BaseUri(
        QvServer::Server::ServerEnviromentID::STAGING);
    // No slash is added here, so the base address has to end with one.
    return base.empty() ? std::string() : base + "analytics";
}

FirehoseProvider::FirehoseProvider(std::string builtInEndpoint, SettingsSource settings)
    : m_builtInEndpoint(std::move(builtInEndpoint)),
      m_settings(settings ? std::move(settings) : SettingsSource(&CurrentFirehoseSettings)) {
    m_localStorage.Initialise();
}

void FirehoseProvider::LogEventInternal(BaseSchema& schema) {
    CacheEvent(schema);
    TryFlushCacheOnNewEvents();
}

void FirehoseProvider::CacheEvent(BaseSchema& schema) {
    m_eventCache.push_back(EventToJsonTree(schema.GetDataHastable()));
}

void FirehoseProvider::TryFlushCacheOnNewEvents() {
    // While suspended, events only gather, even past the threshold. They go out with the first
    // event logged after the flag is cleared, if the threshold is met, or at a session flush.
    if (m_suspendHasBegun) {
        return;
    }
    const std::shared_ptr<const Settings> settings = m_settings();
    // With countToSend 3, two events wait and the third flushes. The clamp matters for negative
    // values: -1 cast straight to size_t would be a huge threshold, while clamped to 0 it flushes
    // on each event.
    if (!settings || m_eventCache.size() >= static_cast<std::size_t>(
                                                std::max<std::int32_t>(settings->countToSend, 0))) {
        FlushCache();
    }
}

void FirehoseProvider::FlushCache() {
    if (m_eventCache.empty()) {
        return;
    }
    if (ShouldSendEvents()) {
        SendEventsToHTTP();
    }
    m_eventCache.clear();
}

bool FirehoseProvider::ShouldSendEvents() {
    return QvCore::Umbrella::Server().GetIsLiveEnvironment();
}

std::string FirehoseProvider::GetAPIEndPoint() {
    const std::shared_ptr<const Settings> settings = m_settings();
    if (!ShouldSendEvents() || !settings || settings->apiEndPoint.empty()) {
        return m_builtInEndpoint;
    }
    // Searching backwards from position 0 can only match at the start, so this is a prefix test,
    // and it is case-sensitive. The flag below limits the warning to one per provider, as this
    // runs on each send.
    if (settings->apiEndPoint.rfind("https://", 0) != 0) {
        if (!m_reportedUnsafeEndpoint) {
            m_reportedUnsafeEndpoint = true;
            engine::Log::Warning(
                "FirehoseProvider: the configured endpoint is not an https address; the built-in "
                "endpoint is used");
        }
        return m_builtInEndpoint;
    }
    return settings->apiEndPoint;
}

void FirehoseProvider::SendEventsToHTTP() {
    // Cached events come first in the body and stored ones after them. FlushCache clears the cache
    // itself once this returns.
    std::vector<engine::JsonTree> events = m_eventCache;
    for (engine::JsonTree& saved : m_localStorage.GetAllEvents(true)) {
        events.push_back(std::move(saved));
    }
    const std::string playerId = QvCore::Umbrella::Server().GetPlayerID();
    std::string body;
    // Only a capacity estimate to spare reallocations: 10 events reserve 5120 bytes, and longer
    // texts still fit by growing.
    body.reserve(events.size() * 512);
    for (engine::JsonTree& event : events) {
        FillPlayerId(event, playerId);
        // An event that cannot be encoded is left out and the rest of the batch still goes.
        if (std::optional<std::string> text = QvCore::Utils::JsonSerializer::JsonEncode(event)) {
            body += *text;
        }
    }
    const std::string url = GetAPIEndPoint();
    if (url.empty()) {
        engine::Log::Warning("FirehoseProvider: no endpoint; the events are dropped");
        return;
    }
    AddEventToServer(url, std::move(body));
}

void FirehoseProvider::AddEventToServer(const std::string& url, std::string body) {
    auto request = std::make_shared<QvServer::Server::Request>();
    request->method = "POST";
    request->urlOverride = url;
    request->requestData.argsString = std::move(body);
    request->saveRequestOnExit = true;
    request->forceDoRequest = true;
    request->retryRequestFromDisk = true;
    request->ignoreFrozenRequestsFlag = true;
    // Neither callback captures this provider, so a response may arrive after it has been
    // destroyed.
    QvCore::Umbrella::Server().AddRequest(
        std::move(request), "", &EventErrorCallback,
        [](QvServer::Server::ResponseObjectHandler*) {}, {}, 0, -1.0f);
}

void FirehoseProvider::EventErrorCallback(const engine::JsonTree& error) {
    engine::Log::Error(std::string(ERROR_MESSAGE) + ": " + error.dump());
    engine::CrashReporter::Log(std::string(ERROR_MESSAGE) +
                               " statusCode: " + FirehoseErrorCode(error) +
                               ", vendorID: " + QvCore::Device::VendorID::Get());
    engine::CrashReporter::RecordException(ERROR_MESSAGE);
}

}  // namespace QvAnalytics::Analytics
