#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/web/WebImage.h"
#include "engine/codec/Bytes.h"
#include "engine/net/HttpTypes.h"
#include "engine/routine/Routine.h"

namespace QvCore::Utils {

// The state and routines behind WebImage (see there); installed as the web-image service.
// Routines keep the cache alive until they end. Main thread only.
class WebImageCache final : public WebImageService,
                            public std::enable_shared_from_this<WebImageCache> {
public:
    void Request(const std::string& url, ImageCallback callback, ImageFailedCallback failedCallback,
                 ImageProgressCallback progressCallback, const std::string& cancelKey,
                 float requestTimeout) override;
    void CancelRequest(const std::string& cancelKey) override;
    void LoadImageFromDisk(const std::string& filePath, ImageCallback successCallback,
                           ImageFailedCallback failedCallback, const std::string& cancelKey);
    void ClearCache() { m_cachedImages.clear(); }
    void SetPrefixURL(std::string prefix) { m_prefixURL = std::move(prefix); }
    void SetCacheTimeoutSource(WebImage::CacheTimeoutSource source) {
        m_cacheTimeoutSource = std::move(source);
    }
    double DiskCacheLifeSeconds() const;

private:
    struct CacheImage {
        std::weak_ptr<engine::Texture> weakReference;
    };
    // What a download that has to start after all needs of the request that wanted it.
    struct DownloadRequest {
        std::string url;
        std::uint64_t key = 0;
        ImageCallback successCallback;
        ImageProgressCallback progressCallback;
        ImageFailedCallback failedCallback;
        std::string cancelKey;
        float requestTimeout = -1.0f;
    };
    struct Transfer;

    engine::Routine GetImage(DownloadRequest request);
    engine::Routine Download(DownloadRequest request);
    // `fallback` (the disk-cache case) downloads the address again when the file is refused.
    engine::Routine LoadImageFromDiskInternal(std::filesystem::path filePath, std::uint64_t key,
                                              ImageCallback successCallback,
                                              ImageFailedCallback failedCallback,
                                              std::string cancelKey,
                                              std::optional<DownloadRequest> fallback);
    engine::Routine SaveImage(engine::Bytes data, std::uint64_t key);
    engine::Routine WaitForDiskTurn();
    void Start(engine::Routine routine);

    void FinaliseTexture(const std::string& url, std::uint64_t key,
                         const std::shared_ptr<engine::Texture>& texture,
                         const ImageCallback& successCallback, const std::string& cancelKey);
    void AddImageToCache(std::uint64_t key, const std::shared_ptr<engine::Texture>& texture);
    void Fail(const DownloadRequest& request, const std::string& error);
    void AddRequest(const std::string& key, std::uint64_t codedURL);
    bool RemoveRequest(const std::string& key, std::uint64_t codedURL);
    // Moves the refused disk file's requesters over to a download of its address.
    void DownloadInstead(const std::filesystem::path& filePath, DownloadRequest request);

    std::map<std::uint64_t, CacheImage> m_cachedImages;
    // Requests registered under each cancel key. They carry no transfer handle: a cancelled
    // download runs on and fills the caches.
    std::map<std::string, std::set<std::uint64_t>> m_onGoingRequests;
    // Requesters waiting for one running download (by address) or disk load (by file path).
    std::map<std::string, std::vector<ImageCallback>> m_callbacks;
    // Disk operations begun in frame m_ioFrame.
    int m_ioOperationsCounter = 0;
    std::uint64_t m_ioFrame = 0;
    std::optional<std::string> m_prefixURL;
    WebImage::CacheTimeoutSource m_cacheTimeoutSource;
};

}  // namespace QvCore::Utils
