/*
 * Forwards static calls to one shared cache object and computes the keys and file names it uses.
 * The object sits in a function-local static; the forwarding calls reach it through
 * CurrentWebImageCache, which installs one if none exists. The hook service gets the same object,
 * so requests from either side share pictures, downloads and cancel keys.
 */
#include "core/web/WebImage.h"

#include "core/web/WebImageCache.h"
#include "engine/storage/Paths.h"

namespace QvCore::Utils {
namespace {

std::shared_ptr<WebImageCache>& InstalledWebImageCache() {
    static std::shared_ptr<WebImageCache> s_cache;
    return s_cache;
}

WebImageCache& CurrentWebImageCache() {
    if (!InstalledWebImageCache()) {
        WebImage::Install();
    }
    return *InstalledWebImageCache();
}

std::uint32_t Fnv1a32(std::string_view text) {
    std::uint32_t hash = 2166136261u;
    for (const char c : text) {
        // Without the cast, a byte above 0x7F could be sign-extended and change the upper 24 bits.
        hash ^= static_cast<unsigned char>(c);
        // Unsigned overflow wraps modulo 2^32, as FNV-1a needs.
        hash *= 16777619u;
    }
    return hash;
}

}  // namespace

void WebImage::Install() {
    // A second install leaves the former cache's prefix, time-out source and memory entries
    // behind; its running loads keep that object alive until they end.
    InstalledWebImageCache() = std::make_shared<WebImageCache>();
    WebImageService::Install(InstalledWebImageCache());
}

void WebImage::SetCacheTimeoutSource(CacheTimeoutSource source) {
    CurrentWebImageCache().SetCacheTimeoutSource(std::move(source));
}

void WebImage::SetPrefixURL(std::string prefix) {
    CurrentWebImageCache().SetPrefixURL(std::move(prefix));
}

void WebImage::Request(const std::string& url, ImageCallback successCallback,
                       ImageFailedCallback failedCallback, ImageProgressCallback progressCallback,
                       const std::string& cancelKey, float requestTimeout) {
    CurrentWebImageCache().Request(url, std::move(successCallback), std::move(failedCallback),
                                   std::move(progressCallback), cancelKey, requestTimeout);
}

void WebImage::LoadImageFromDisk(const std::string& filePath, ImageCallback successCallback,
                                 ImageFailedCallback failedCallback, ImageProgressCallback,
                                 const std::string& cancelKey) {
    CurrentWebImageCache().LoadImageFromDisk(filePath, std::move(successCallback),
                                             std::move(failedCallback), cancelKey);
}

void WebImage::CancelRequest(const std::string& key) {
    CurrentWebImageCache().CancelRequest(key);
}

void WebImage::ClearCache() {
    CurrentWebImageCache().ClearCache();
}

std::uint64_t WebImage::GetHashCodeInt64(std::string_view input) {
    const std::size_t half = input.size() / 2;
    // For "abc" the hash of "a" fills the high half and that of "bc" the low half. Disk file names
    // come from this value, so changing the formula makes files already stored unreachable.
    return (static_cast<std::uint64_t>(Fnv1a32(input.substr(0, half))) << 32) |
           Fnv1a32(input.substr(half));
}

std::filesystem::path WebImage::CacheFilePath(std::uint64_t key) {
    return engine::Paths::CacheFolder() / ("CACHE" + std::to_string(key));
}

double WebImage::DiskCacheLifeSeconds() {
    return CurrentWebImageCache().DiskCacheLifeSeconds();
}

}  // namespace QvCore::Utils
