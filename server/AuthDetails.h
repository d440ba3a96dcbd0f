#pragma once

#include <string>

namespace engine {
class ProtectedStorage;
}

namespace QvServer::Server {

class ResponseObjectHandler;

// The credentials of the install and its player. The creation key and the social token live
// only in protected storage; everything else in the preferences store, under keys named as the
// fields. Main thread only.
class AuthDetails {
public:
    // The storage is not owned and must outlive the details.
    explicit AuthDetails(engine::ProtectedStorage& secrets) : m_secrets(&secrets) {}

    // Reads every field; a secret an earlier version left in the preferences is moved to
    // protected storage and deleted there.
    void LoadFromPlayerPreferences();
    // Writes every field but the resource variant, and commits the preferences.
    void SaveToPlayerPreferences();
    // The install id from a seed: Base64 of HMAC-SHA256 keyed with the epoch ms in decimal over
    // the seed in decimal (44 characters).
    void initAuthInstallId(int seed);
    // Takes the player id (the first id of the reply's order) and the creation key of a player
    // creation, and saves. False, with nothing changed, when the id is missing or holds
    // anything but URL-safe characters, or the key is missing.
    bool SaveAuth(const ResponseObjectHandler& responseObject);
    // Deletes every preference and both secrets.
    void Logout();

    const std::string& GetAuthCreationKey() const { return m_authCreationKey; }
    void SetAuthCreationKey(std::string value) { m_authCreationKey = std::move(value); }
    const std::string& GetAuthPlayerId() const { return m_authPlayerId; }
    void SetAuthPlayerId(std::string value) { m_authPlayerId = std::move(value); }
    const std::string& GetAuthInstallId() const { return m_authInstallId; }
    void SetAuthInstallId(std::string value) { m_authInstallId = std::move(value); }
    const std::string& GetAuthGameEditionId() const { return m_authGameEditionId; }
    void SetAuthGameEditionId(std::string value) { m_authGameEditionId = std::move(value); }
    const std::string& GetAuthGameEditionVersion() const { return m_authGameEditionVersion; }
    void SetAuthGameEditionVersion(std::string value) {
        m_authGameEditionVersion = std::move(value);
    }
    const std::string& GetFacebookAccessToken() const { return m_facebookAccessToken; }
    void SetFacebookAccessToken(std::string value) { m_facebookAccessToken = std::move(value); }
    const std::string& GetAuthResourceVariant() const { return m_authResourceVariant; }
    bool GetFreezeRequests() const { return m_freezeRequests; }
    void SetFreezeRequests(bool value) { m_freezeRequests = value; }

private:
    std::string LoadSecret(const char* key);

    engine::ProtectedStorage* m_secrets;
    std::string m_authCreationKey;
    std::string m_authPlayerId;
    std::string m_authInstallId;
    std::string m_authGameEditionId;
    std::string m_authGameEditionVersion;
    std::string m_facebookAccessToken;
    std::string m_authResourceVariant;
    bool m_freezeRequests = false;
};

// True for a non-empty text of letters, digits and "-._~" only: safe in a URL path or query.
bool IsUrlSafeId(const std::string& id);

}  // namespace QvServer::Server
