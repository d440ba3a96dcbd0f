#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "core/utils/WebImageHook.h"

namespace engine {
class Texture;
}

namespace QvCore::Utils {

// A picture handed to a requester; isCached is true only when it came from the memory cache.
struct ServerImage {
    std::shared_ptr<engine::Texture> texture;
    bool isCached = false;
};

// A download's progress from 0 to 1, and whether it has ended.
struct ProgressResponse {
    float progress = 0.0f;
    bool isDone = false;
};

// Pictures fetched by https address, decoded into textures and kept in two caches: a memory
// cache that holds each texture weakly, and a disk cache of the downloaded bytes in the cache
// folder ("<cache folder>/CACHE<key>"), trusted for DiskCacheLifeSeconds. Requests for one
// address share one download; requests are grouped under cancel keys. Only PNG and JPEG pictures
// of at most MAX_PICTURE_BYTES and MAX_PICTURE_SIDE pixels a side are taken: anything else
// fails, and nothing of it is cached. At most MAX_IO_OPERATIONS_PER_FRAME disk reads and writes
// begin in one frame. The work runs as routines on the shared routine host. A static facade over
// the installed cache (made on first use); main thread only.
class WebImage {
public:
    static constexpr double DEFAULT_CACHE_TIMEOUT = 4320.0;
    static constexpr int MAX_IO_OPERATIONS_PER_FRAME = 5;
    static constexpr std::uint64_t MAX_PICTURE_BYTES = 16u * 1024u * 1024u;
    static constexpr int MAX_PICTURE_SIDE = 4096;

    // The remote settings' `webImageSettings.imageCacheTimeout` in ms; nullopt without the group.
    using CacheTimeoutSource = std::function<std::optional<std::int64_t>()>;

    // Installs a new, empty cache as the web-image service (the behaviour base's requests reach
    // it); the prefix and the time-out source start unset.
    static void Install();
    static void SetCacheTimeoutSource(CacheTimeoutSource source);
    // Put before every address that does not contain "http".
    static void SetPrefixURL(std::string prefix);

    // Answers from the memory cache at once, else from a disk file younger than the disk-cache
    // life, else downloads. An empty cancelKey ignores the request (no callback). A failure (an
    // address that is not https, a transfer error or HTTP error status, a refused picture, or
    // "timeout" once requestTimeout seconds, -1 for none, have passed) reaches only the request
    // that started the download; requests that joined it hear nothing.
    static void Request(const std::string& url, ImageCallback successCallback,
                        ImageFailedCallback failedCallback, ImageProgressCallback progressCallback,
                        const std::string& cancelKey, float requestTimeout);
    // Loads a picture file (every "file://" removed from the path) and enters it in the memory
    // cache; a missing or refused file reaches failedCallback.
    static void LoadImageFromDisk(const std::string& filePath, ImageCallback successCallback,
                                  ImageFailedCallback failedCallback,
                                  ImageProgressCallback progressCallback,
                                  const std::string& cancelKey);
    // The requests under the key call no callback when they end; their downloads and disk loads
    // run on and still fill the caches.
    static void CancelRequest(const std::string& key);
    // Empties the memory cache.
    static void ClearCache();

    // The key of an address or path: the 32-bit FNV-1a hash of its first half (length / 2 bytes)
    // in the high half, that of the rest in the low half. The same on every run.
    static std::uint64_t GetHashCodeInt64(std::string_view input);
    static std::filesystem::path CacheFilePath(std::uint64_t key);
    // DEFAULT_CACHE_TIMEOUT, or the settings' time-out in whole seconds when that is larger.
    static double DiskCacheLifeSeconds();
};

}  // namespace QvCore::Utils
