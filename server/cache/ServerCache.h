#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/codec/Bytes.h"
#include "server/IServerCache.h"
#include "server/ResponseObjectHandler.h"
#include "server/cache/CacheFormat.h"
#include "server/cache/CacheItem.h"

namespace QvServer::Server {

// The server's cache: documents by object id and reply views by queue key, the answers the queue
// looks up before sending, and the cache file in the data folder that keeps them, with the
// requests still waiting for retry, across restarts. Main thread only, except the file write.
class ServerCache final : public IServerCache {
public:
    static constexpr const char* SAVE_FILE = "pelta_cache.txt";
    static constexpr const char* SAVE_CACHE_SERIALIZED = "pelta_cache.dat";
    static constexpr const char* SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP = "pelta_cache.dat.bz";
    // The file number 1 or 2 is appended.
    static constexpr const char* SAVE_CACHE_SERIALIZED_COMPRESSED_GZIP = "pelta_cache.dat.gz";
    static constexpr const char* BAKED_CACHE_SERIALIZED_RESOURCE = "Configs/pelta_cache_serialized";
    static constexpr const char* BAKED_CACHE_JSON_RESOURCE = "Configs/pelta_cache";
    static constexpr const char* DIFF_VERSIONS_RESOURCE = "Configs/Diffs/DiffVersions";
    static constexpr const char* DIFFS_FOLDER = "Configs/Diffs/";
    static constexpr const char* SAVED_REQUEST = "saved_request_";
    static constexpr const char* FILE_TO_LOAD = "FILE_TO_LOAD";
    static constexpr const char* INSTALLED_ON_VERSION_KEY = "installed_on_version_key";

    // The files live in `dataFolder` (the engine's data folder when empty).
    explicit ServerCache(std::filesystem::path dataFolder = {});
    ~ServerCache() override;

    // IServerCache
    void Initialise(Server& server) override;
    std::shared_ptr<ResponseObjectHandler> GetCachedObjectHandler(const QueueItem& item) override;
    std::shared_ptr<ResponseObjectHandler> CreateObjectHandler(const engine::JsonTree& resources,
                                                               const QueueItem& item,
                                                               std::int64_t serverTime) override;
    void RemoveDependantObject(const QueueItem& item) override;
    // Not threaded: written now, and a failure reaches the crash reporter. Threaded: the
    // content is collected now and written on a worker thread.
    void WriteOutCache(bool threaded) override;
    void ClearCache() override { Clear(); }
    std::shared_ptr<CacheItem> GetObject(const std::string& key) const override;
    std::shared_ptr<CacheItem> SetObject(
        const std::string& key, std::shared_ptr<Requests::ServerObjectDocument> document) override;
    void RemoveObject(const std::string& key) override;
    void SetCacheItemImportant(const std::string& key, bool isImportant) override;
    std::shared_ptr<CacheItem> AddServerObject(
        std::shared_ptr<Requests::ServerObjectDocument> document) override;
    void NukeLocalCache() override;

    // Stores a view under a queue key, replacing any.
    void AddRequest(const std::string& key, std::shared_ptr<ResponseObjectHandler> view);
    std::shared_ptr<ResponseObjectHandler> GetRequest(const std::string& key) const;
    // The item when it was stored less than maxTimeout ms ago (device clock).
    std::shared_ptr<CacheItem> GetObjectWithinTimeout(const std::string& key,
                                                      std::int64_t maxTimeout) const;
    // Cached documents of the criteria's class whose full table holds each listed text, in the
    // cache's order.
    std::vector<std::shared_ptr<Requests::ServerObjectDocument>> SearchCache(
        const CacheSearchCriteria& criteria) const;
    // Keeps items with a dependant queue entry or marked important, and the views that are
    // important, marked for the file or stored under such an entry's key; drops the rest.
    void Clear();

    void LoadCache();
    void CleanAndLoadCache(const std::vector<std::string>& objectTypesToKeep,
                           const std::vector<std::string>& diffsToApplyForFrozen);
    // False when the file could not be written.
    bool WriteOutSerializeCache(bool threaded);
    void LoadAndApplyDiff(const std::string& version);
    // The versions of "Configs/Diffs/DiffVersions" above `storedVersion`, in file order.
    static std::vector<std::string> DiffsAbove(const std::string& storedVersion);

    const std::map<std::string, std::shared_ptr<CacheItem>>& GetCachedObjects() const {
        return m_cachedObjects;
    }
    const std::map<std::string, std::shared_ptr<ResponseObjectHandler>>& GetRequestCache() const {
        return m_requestCache;
    }
    const std::filesystem::path& GetDataFolder() const { return m_dataFolder; }

private:
    std::filesystem::path FilePath(const std::string& name) const;
    std::filesystem::path GzipPath(int number) const;
    // The serialised cache of one compressed file, or an error.
    engine::Result<CacheFormat::Contents> ReadCompressedFile(const std::filesystem::path& file);
    // The compressed file by number (FILE_TO_LOAD, then m_fileToLoad), then the other number.
    // Nothing when neither reads.
    std::optional<CacheFormat::Contents> ReadGzipFiles();
    std::optional<CacheFormat::Contents> ReadBakedResource();
    // Reads the first stream there is (compressed files, ".bz", ".dat", the built-in cache) or
    // the JSON form; false when a file exists and does not read.
    bool LoadFirstStream();
    void LoadJsonForm();
    void Apply(CacheFormat::Contents contents);
    CacheFormat::Contents Collect();
    bool ProcessFileCacheWrite(const std::filesystem::path& dataFolder,
                               engine::ByteView serialised);
    void ReportFailedWrite();
    std::int64_t ServerNow() const;
    static bool IsRegisteredClass(const Requests::ServerObjectDocument& document);

    std::map<std::string, std::shared_ptr<CacheItem>> m_cachedObjects;
    std::map<std::string, std::shared_ptr<ResponseObjectHandler>> m_requestCache;
    Server* m_server = nullptr;
    std::shared_ptr<std::mutex> m_cacheWriteLock = std::make_shared<std::mutex>();
    int m_fileToLoad = 1;
    std::filesystem::path m_dataFolder;
};

}  // namespace QvServer::Server
