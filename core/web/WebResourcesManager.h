#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/services/CoreServices.h"
#include "engine/net/HttpTypes.h"
#include "engine/routine/Routine.h"

namespace QvCore::Utils {

// Files downloaded from the content base into "<data folder>/WebResourcesCachedData", each named
// after the MD5 of its address and its format, with a list of what is held ("<data
// folder>/WebResourcesCachedList", JSON, rewritten atomically at every change) that survives
// restarts. An address is a path under the content base: no scheme, host, "..", backslash,
// fragment, space or control character; its format is the part after its last "." when that is
// 1 to 8 letters or digits, else "bin". One download per address at a time, https only; the
// downloads run as routines on the shared routine host. A delegate must outlive the downloads it
// waits for. Main thread only.
class WebResourcesManager final : public Services::IWebResourcesManager,
                                  public std::enable_shared_from_this<WebResourcesManager> {
public:
    static constexpr std::int64_t MIN_EXPIRE_TIME_SECONDS = 259200;

    struct CacheData {
        std::string url;
        // Unix seconds of the download or of the last use that refreshed it.
        std::int64_t timeStamp = 0;
        std::string format;
    };

    // `contentBase` is an https address ending in "/", or empty (every download then fails).
    explicit WebResourcesManager(std::string contentBase);
    // Made and initialised, as start-up wants it.
    static std::shared_ptr<WebResourcesManager> CreateForStartup(std::string contentBase);

    // Reads the list.
    void Initialise();

    // Reports through del (when present): false at once for an empty or refused address, true at
    // once when the resource is held (its stamp refreshed), else after the download.
    void CacheResource(const std::string& url, const std::string& resourceId,
                       IDelegate* del) override;
    // Whether the resource is listed and its file exists; a listed one whose file is gone is
    // unlisted. With updateTimeStamp, a held resource's stamp becomes now.
    bool IsResourceCached(const std::string& url, bool updateTimeStamp) override;
    std::string GetCachedResource(const std::string& url) override;
    // The file path of a listed resource; empty when it is not listed.
    std::string GetResourcePath(const std::string& url) const;
    // The file of an address with a format; empty when the address cannot be hashed.
    static std::string ComposeResourcePath(const std::string& url, const std::string& format);
    void RemoveUrlFromCachedList(const std::string& url);
    // An unreadable list (not the JSON this manager writes) is set aside and the list starts
    // empty.
    void LoadListFromDisk();
    bool SaveListToDisk();
    // Unlists the resources older than the expiry time; their files stay.
    void RemoveExpiredResources();
    void SetExpireDate(std::int64_t timeInSeconds) { m_expireTimeSeconds = timeInSeconds; }
    // Deletes a held resource's file; it stays listed until a check finds the file missing.
    void DeleteFromDisk(const std::string& url);

    const std::map<std::string, CacheData>& CachedResources() const { return m_cachedResources; }
    static std::filesystem::path CachedDataListPath();
    static std::filesystem::path CachedResourcesPath();
    // Whether an address may be requested (the rule above).
    static bool IsValidResourceAddress(const std::string& url);
    static std::string FormatOf(const std::string& url);

private:
    struct Answer {
        bool done = false;
        engine::HttpResponse response;
    };

    engine::Routine DownloadResource(std::string url, std::string format, std::string resourceId,
                                     IDelegate* del);
    bool IsDownloading(const std::string& address) const;
    bool StoreDownload(const std::string& url, const std::string& format, const std::string& body);

    std::string m_contentBase;
    std::map<std::string, CacheData> m_cachedResources;
    std::vector<std::string> m_downloadingResources;
    std::int64_t m_expireTimeSeconds = MIN_EXPIRE_TIME_SECONDS;
};

}  // namespace QvCore::Utils
