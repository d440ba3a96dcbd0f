/*
 * Moves the credentials between memory and two stores: the preferences for plain values and
 * protected storage for the secrets. The setters change memory only, so a new value outlasts the
 * process once SaveToPlayerPreferences has run; SaveAuth calls it itself. Load before the first
 * save, because a save writes the fields over whatever is stored, empty ones included.
 */
#include "server/AuthDetails.h"

#include <algorithm>
#include <cctype>

#include "core/utils/Hashing.h"
#include "engine/log/Log.h"
#include "engine/storage/Preferences.h"
#include "engine/storage/ProtectedStorage.h"
#include "engine/time/WallClock.h"
#include "server/ResponseObjectHandler.h"

namespace QvServer::Server {
namespace {

using engine::Preferences;

constexpr const char* kCreationKey = "authCreationKey";
constexpr const char* kPlayerId = "authPlayerId";
constexpr const char* kInstallId = "authInstallId";
constexpr const char* kGameEditionId = "authGameEditionId";
constexpr const char* kGameEditionVersion = "authGameEditionVersion";
constexpr const char* kFacebookAccessToken = "facebookAccessToken";
constexpr const char* kResourceVariant = "authResourceVariant";
constexpr const char* kFreezeRequests = "freezeRequests";

}  // namespace

bool IsUrlSafeId(const std::string& id) {
    // The empty text is tested apart because all_of is true for it. The cast keeps bytes above 127
    // in range, as isalnum is undefined for negative values.
    return !id.empty() && std::all_of(id.begin(), id.end(), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.' || c == '_' ||
               c == '~';
    });
}

// A value already in protected storage wins, and a plain copy is then left unread. If moving a
// plain copy fails, it stays in the preferences so that a later load can try again.
std::string AuthDetails::LoadSecret(const char* key) {
    if (!m_secrets->HasKey(key) && Preferences::HasKey(key)) {
        // A plain copy from an earlier version: keep it only where secrets belong.
        if (m_secrets->SetString(key, Preferences::GetString(key))) {
            // Deleted only after the protected write succeeded, so the secret is never missing
            // from both stores.
            Preferences::DeleteKey(key);
            Preferences::Save();
        }
    }
    return m_secrets->GetString(key);
}

void AuthDetails::LoadFromPlayerPreferences() {
    m_authCreationKey = LoadSecret(kCreationKey);
    m_facebookAccessToken = LoadSecret(kFacebookAccessToken);
    m_authPlayerId = Preferences::GetString(kPlayerId);
    m_authInstallId = Preferences::GetString(kInstallId);
    m_authGameEditionId = Preferences::GetString(kGameEditionId);
    m_authGameEditionVersion = Preferences::GetString(kGameEditionVersion);
    m_authResourceVariant = Preferences::GetString(kResourceVariant);
    m_freezeRequests = Preferences::GetInt(kFreezeRequests) == 1;
}

void AuthDetails::SaveToPlayerPreferences() {
    m_secrets->SetString(kCreationKey, m_authCreationKey);
    m_secrets->SetString(kFacebookAccessToken, m_facebookAccessToken);
    Preferences::SetString(kPlayerId, m_authPlayerId);
    Preferences::SetString(kInstallId, m_authInstallId);
    Preferences::SetString(kGameEditionId, m_authGameEditionId);
    Preferences::SetString(kGameEditionVersion, m_authGameEditionVersion);
    Preferences::SetInt(kFreezeRequests, m_freezeRequests ? 1 : 0);
    Preferences::Save();
}

void AuthDetails::initAuthInstallId(int seed) {
    // The time is the key, so the same seed gives another id at another millisecond. The id stays
    // in memory until the next save.
    const std::string now = std::to_string(engine::WallClock::NowMilliseconds());
    engine::Result<std::string> id = QvCore::Utils::Crypto::GetHMAC(now, std::to_string(seed));
    if (!id) {
        engine::Log::Error("server: no install id: " + id.ErrorText());
        return;
    }
    m_authInstallId = std::move(*id);
}

bool AuthDetails::SaveAuth(const ResponseObjectHandler& responseObject) {
    const std::vector<std::string>& order = responseObject.GetOrder();
    // An empty order gives an empty id, which IsUrlSafeId refuses, so one test covers both cases.
    const std::string playerId = order.empty() ? std::string() : order.front();
    if (!IsUrlSafeId(playerId) || responseObject.GetCreationKey().empty()) {
        engine::Log::Error("server: the player creation reply has no usable player id or key");
        return false;
    }
    m_authPlayerId = playerId;
    m_authCreationKey = responseObject.GetCreationKey();
    // The save below leaves the variant out, so the field is refreshed from the store instead.
    m_authResourceVariant = Preferences::GetString(kResourceVariant);
    SaveToPlayerPreferences();
    return true;
}

void AuthDetails::Logout() {
    // Acts on the stores alone; the fields keep their values until they are set or loaded again.
    Preferences::DeleteAll();
    m_secrets->DeleteAll();
    Preferences::Save();
}

}  // namespace QvServer::Server
