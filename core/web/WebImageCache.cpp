/*
 * Serves pictures from memory, disk or network, in that order, and shares one load among requests
 * for the same picture. Disk loads and downloads run as routines and end in FinaliseTexture on
 * success. m_callbacks maps a file path or an address to its waiting requesters; a request that
 * finds an entry there joins it instead of loading again. m_onGoingRequests groups picture keys by
 * cancel key, and RemoveRequest returning false at the end of a load means it was cancelled. A
 * cached file that cannot be read or decoded is replaced by a download.
 */
#include "core/web/WebImageCache.h"

#include <algorithm>
#include <exception>

#include "core/utils/CoroutineHelper.h"
#include "core/utils/TimeUtils.h"
#include "core/web/WebAddresses.h"
#include "engine/codec/Result.h"
#include "engine/log/Log.h"
#include "engine/net/NetSystem.h"
#include "engine/render/Texture.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Files.h"
#include "engine/time/Time.h"

namespace QvCore::Utils {
namespace {

// The picture, when the bytes are a PNG or JPEG within the size limits.
engine::Result<std::shared_ptr<engine::Texture>> DecodeWebPicture(
    std::span<const std::uint8_t> bytes, const std::string& name) {
    if (bytes.size() > WebImage::MAX_PICTURE_BYTES) {
        return engine::Error{"the picture is larger than " +
                             std::to_string(WebImage::MAX_PICTURE_BYTES) + " bytes"};
    }
    // The header is read before decoding, so a small file that declares a huge size does not take
    // up the memory of its pixels. The limits are inclusive: 4096 pixels a side pass, 4097 do not.
    engine::Result<engine::PictureHeader> header = engine::ReadPictureHeader(bytes);
    if (!header) {
        return engine::Error{header.ErrorText()};
    }
    if (header->width > WebImage::MAX_PICTURE_SIDE || header->height > WebImage::MAX_PICTURE_SIDE) {
        return engine::Error{"the picture is larger than " +
                             std::to_string(WebImage::MAX_PICTURE_SIDE) + " pixels a side"};
    }
    return engine::DecodeTexture(bytes, name);
}

bool IsPictureSuccessStatus(int status) {
    return status >= 200 && status < 300;
}

// Calls each callback in order; the first one that throws ends the calling.
void CallImageCallbacksInOrder(const std::vector<ImageCallback>& callbacks,
                               const ServerImage& image) {
    try {
        for (const ImageCallback& callback : callbacks) {
            if (callback) {
                callback(image);
            }
        }
    } catch (const std::exception& error) {
        engine::Log::Warning(std::string("web image: a requester failed: ") + error.what());
    } catch (...) {
        engine::Log::Warning("web image: a requester failed");
    }
}

}  // namespace

// Shared between the download routine and the transport's callbacks, so an answer that comes after
// the routine has ended still writes to live memory.
struct WebImageCache::Transfer {
    engine::HttpTransferId id = 0;
    bool done = false;
    engine::HttpResponse response;
    engine::HttpProgress progress;

    // An ended transfer reports 1 even when it failed. A total of 0 gives 0 instead of a division
    // by zero; 256 of 1024 bytes gives 0.25.
    float Fraction() const {
        if (done) {
            return 1.0f;
        }
        return progress.total == 0 ? 0.0f
                                   : static_cast<float>(static_cast<double>(progress.received) /
                                                        static_cast<double>(progress.total));
    }
    // The error text of an ended transfer that brought no picture bytes; empty otherwise.
    std::string Error() const {
        if (!response.error.empty()) {
            return response.error;
        }
        return IsPictureSuccessStatus(response.status)
                   ? std::string()
                   : "HTTP status " + std::to_string(response.status);
    }
};

void WebImageCache::Request(const std::string& url, ImageCallback callback,
                            ImageFailedCallback failedCallback,
                            ImageProgressCallback progressCallback, const std::string& cancelKey,
                            float requestTimeout) {
    std::string address = url;
    if (m_prefixURL && address.find("http") == std::string::npos) {
        address = *m_prefixURL + address;
    }
    // The key is made after the prefix is added, so a relative address and its full form share one
    // cache entry.
    const std::uint64_t key = WebImage::GetHashCodeInt64(address);
    if (cancelKey.empty()) {
        return;
    }
    if (const auto cached = m_cachedImages.find(key); cached != m_cachedImages.end()) {
        // lock keeps the texture alive through the callbacks. An entry whose texture nobody holds
        // any more fails here and falls through to the disk.
        if (std::shared_ptr<engine::Texture> texture = cached->second.weakReference.lock()) {
            if (progressCallback) {
                progressCallback({1.0f, true});
            }
            if (callback) {
                callback({texture, true});
            }
            return;
        }
    }
    DownloadRequest request{address,
                            key,
                            std::move(callback),
                            std::move(progressCallback),
                            std::move(failedCallback),
                            cancelKey,
                            requestTimeout};
    const std::filesystem::path file = WebImage::CacheFilePath(key);
    const std::optional<std::int64_t> written =
        engine::Files::FileExists(file) ? engine::Files::LastWriteTimeMs(file) : std::nullopt;
    const double ageSeconds =
        written ? static_cast<double>(TimeUtils::GetEpochTimeMills() - *written) / 1000.0 : 0.0;
    if (written && ageSeconds < DiskCacheLifeSeconds()) {
        std::vector<ImageCallback>& waiting = m_callbacks[file.string()];
        // Disk loads are listed under the file path, downloads under the address. The first
        // requester starts the load; later ones only wait in the list.
        waiting.push_back(request.successCallback);
        if (waiting.size() == 1) {
            // Copied out, because the request itself is moved into the same call as the fallback.
            ImageCallback first = request.successCallback;
            Start(LoadImageFromDiskInternal(file, key, std::move(first), {}, cancelKey,
                                            std::move(request)));
        }
        return;
    }
    Start(GetImage(std::move(request)));
}

void WebImageCache::CancelRequest(const std::string& cancelKey) {
    m_onGoingRequests.erase(cancelKey);
}

void WebImageCache::LoadImageFromDisk(const std::string& filePath, ImageCallback successCallback,
                                      ImageFailedCallback failedCallback,
                                      const std::string& cancelKey) {
    const std::uint64_t key = WebImage::GetHashCodeInt64(filePath);
    std::string cleaned = filePath;
    for (std::size_t at = cleaned.find("file://"); at != std::string::npos;
         at = cleaned.find("file://", at)) {
        cleaned.erase(at, 7);
    }
    Start(LoadImageFromDiskInternal(cleaned, key, std::move(successCallback),
                                    std::move(failedCallback), cancelKey, std::nullopt));
}

double WebImageCache::DiskCacheLifeSeconds() const {
    const std::optional<std::int64_t> timeoutMs =
        m_cacheTimeoutSource ? m_cacheTimeoutSource() : std::nullopt;
    if (!timeoutMs) {
        return WebImage::DEFAULT_CACHE_TIMEOUT;
    }
    // A setting of 7200000 ms gives 7200 seconds; 1000000 ms gives only 1000, so the default of
    // 4320 stands.
    return std::max(WebImage::DEFAULT_CACHE_TIMEOUT, static_cast<double>(*timeoutMs / 1000));
}

void WebImageCache::Start(engine::Routine routine) {
    if (CoroutineHelper* host = CoroutineHelper::Instance()) {
        host->Run(std::move(routine));
    }
}

engine::Routine WebImageCache::GetImage(DownloadRequest request) {
    // Comes before the list is touched, so a refused address leaves no entry that later requests
    // would join.
    if (!IsHttpsAddress(request.url)) {
        engine::Log::Warning("web image: refused a download that is not https");
        if (request.failedCallback) {
            request.failedCallback("not an https address: " + request.url);
        }
        co_return;
    }
    std::vector<ImageCallback>& waiting = m_callbacks[request.url];
    waiting.push_back(request.successCallback);
    // More than one entry means a download for this address is already under way, and this
    // requester waits in its list.
    if (waiting.size() > 1) {
        co_return;
    }
    co_await Download(std::move(request));
}

engine::Routine WebImageCache::Download(DownloadRequest request) {
    // Install can replace the cache while this routine waits; its own share keeps the members
    // valid after each co_await.
    const std::shared_ptr<WebImageCache> keepAlive = shared_from_this();
    auto transfer = std::make_shared<Transfer>();
    engine::NetSystem* net = engine::NetSystem::Current();
    engine::HttpRequest http;
    http.url = request.url;
    http.httpsOnly = true;
    http.followRedirects = true;
    http.maxBodyBytes = WebImage::MAX_PICTURE_BYTES;
    if (request.requestTimeout > 0.0f) {
        // The transport gives up a little later than the request, which fails on its own clock.
        http.timeoutSeconds = std::max<double>(http.timeoutSeconds, request.requestTimeout + 1.0);
    }
    // A failure to start is recorded as an ended transfer, so the loop below reports it like a
    // failed download.
    try {
        if (!net) {
            throw std::runtime_error("no network");
        }
        transfer->id = net->GetTransport().Start(
            std::move(http),
            [transfer](engine::HttpResponse response) {
                transfer->response = std::move(response);
                transfer->done = true;
            },
            [transfer](const engine::HttpProgress& progress) { transfer->progress = progress; });
    } catch (const std::exception& error) {
        transfer->response.error = error.what();
        transfer->done = true;
    }
    // Entered before the first wait, so that a cancellation during the download finds it.
    AddRequest(request.cancelKey, request.key);
    float elapsed = 0.0f;
    co_await engine::WaitForFrame{};
    while (true) {
        elapsed += engine::Time::DeltaTime();
        if (request.progressCallback) {
            request.progressCallback({transfer->Fraction(), transfer->done});
        }
        if (transfer->done) {
            std::string error = transfer->Error();
            const std::string& body = transfer->response.body;
            const std::span<const std::uint8_t> bytes(
                reinterpret_cast<const std::uint8_t*>(body.data()), body.size());
            engine::Result<std::shared_ptr<engine::Texture>> texture =
                error.empty() ? DecodeWebPicture(bytes, request.url)
                              : engine::Result<std::shared_ptr<engine::Texture>>(engine::Error{});
            if (error.empty() && !texture) {
                error = texture.ErrorText();
            }
            if (!error.empty()) {
                Fail(request, error);
                co_return;
            }
            // Requesters get the texture before the save, which may wait some frames for its disk
            // turn.
            FinaliseTexture(request.url, request.key, *texture, request.successCallback,
                            request.cancelKey);
            co_await SaveImage(engine::Bytes(bytes.begin(), bytes.end()), request.key);
            RemoveRequest(request.cancelKey, request.key);
            co_return;
        }
        // Tested after done, so a transfer that ends in the frame the limit passes still counts.
        // With a limit of 5 seconds the transport's own limit is at least 6, so this clock
        // normally decides.
        if (request.requestTimeout != -1.0f && elapsed > request.requestTimeout) {
            if (net) {
                net->GetTransport().Abort(transfer->id);
            }
            Fail(request, "timeout");
            co_return;
        }
        co_await engine::WaitForFrame{};
    }
}

void WebImageCache::Fail(const DownloadRequest& request, const std::string& error) {
    // The list goes before the callback runs, so a requester that asks again from its failure
    // callback starts a new download instead of joining the ended one.
    const bool stillRequested = RemoveRequest(request.cancelKey, request.key);
    m_callbacks.erase(request.url);
    if (stillRequested && request.failedCallback) {
        request.failedCallback(error);
    }
}

// Reads and decodes a picture file within one disk turn. A fallback marks a file of the disk
// cache, which is downloaded again when refused; without one, the error goes to the failure
// callback.
engine::Routine WebImageCache::LoadImageFromDiskInternal(std::filesystem::path filePath,
                                                         std::uint64_t key,
                                                         ImageCallback successCallback,
                                                         ImageFailedCallback failedCallback,
                                                         std::string cancelKey,
                                                         std::optional<DownloadRequest> fallback) {
    const std::shared_ptr<WebImageCache> keepAlive = shared_from_this();
    co_await WaitForDiskTurn();
    AddRequest(cancelKey, key);
    const std::optional<engine::Bytes> bytes = engine::Files::ReadBytes(filePath);
    engine::Result<std::shared_ptr<engine::Texture>> texture =
        bytes ? DecodeWebPicture(*bytes, filePath.filename().string())
              : engine::Result<std::shared_ptr<engine::Texture>>(
                    engine::Error{"cannot read " + filePath.string()});
    if (texture) {
        FinaliseTexture(filePath.string(), key, *texture, successCallback, cancelKey);
        co_return;
    }
    RemoveRequest(cancelKey, key);
    if (fallback) {
        engine::Log::Warning("web image: the cached file " + filePath.string() + " is refused (" +
                             texture.ErrorText() + "); downloading again");
        // Left in place, the file would be tried again by later requests until it grew too old.
        engine::Files::Delete(filePath);
        DownloadInstead(filePath, std::move(*fallback));
    } else if (failedCallback) {
        failedCallback(texture.ErrorText());
    }
}

// Moves the requesters from the file's list to the address's list, where they join a download
// already under way or start one. Download is started directly: GetImage would add the first
// requester again, find more than one entry and take the download as already running.
void WebImageCache::DownloadInstead(const std::filesystem::path& filePath,
                                    DownloadRequest request) {
    std::vector<ImageCallback> waiting;
    if (const auto found = m_callbacks.find(filePath.string()); found != m_callbacks.end()) {
        waiting = std::move(found->second);
        m_callbacks.erase(found);
    }
    auto [running, created] = m_callbacks.try_emplace(request.url);
    running->second.insert(running->second.end(), waiting.begin(), waiting.end());
    if (created) {
        Start(Download(std::move(request)));
    }
}

// Takes the bytes by value, so they live in the routine while it waits for its disk turn.
engine::Routine WebImageCache::SaveImage(engine::Bytes data, std::uint64_t key) {
    const std::shared_ptr<WebImageCache> keepAlive = shared_from_this();
    co_await WaitForDiskTurn();
    engine::Files::WriteBytes(WebImage::CacheFilePath(key), data);
}

// Returns in the current frame while turns are left, else tries again in the next. Of seven
// callers in one frame, five go ahead and two wait; the count restarts when the frame number
// changes. Callers must keep the cache alive across the wait.
engine::Routine WebImageCache::WaitForDiskTurn() {
    while (true) {
        const std::uint64_t frame = engine::Time::FrameCount();
        if (frame != m_ioFrame) {
            m_ioFrame = frame;
            m_ioOperationsCounter = 0;
        }
        if (m_ioOperationsCounter < WebImage::MAX_IO_OPERATIONS_PER_FRAME) {
            ++m_ioOperationsCounter;
            co_return;
        }
        co_await engine::WaitForFrame{};
    }
}

void WebImageCache::FinaliseTexture(const std::string& url, std::uint64_t key,
                                    const std::shared_ptr<engine::Texture>& texture,
                                    const ImageCallback& successCallback,
                                    const std::string& cancelKey) {
    AddImageToCache(key, texture);
    std::vector<ImageCallback> waiting;
    const auto found = m_callbacks.find(url);
    const bool hadList = found != m_callbacks.end();
    if (hadList) {
        // The list is taken out before the callbacks run, since one may make a new request and
        // change the map. It also goes when the load was cancelled, or later requests would wait
        // on an ended load.
        waiting = std::move(found->second);
        m_callbacks.erase(found);
    }
    if (!RemoveRequest(cancelKey, key)) {
        return;
    }
    // A starter with a list is already in it, so its callback is added only for a load without
    // one, as from LoadImageFromDisk; otherwise it would run twice.
    if (!hadList) {
        waiting.push_back(successCallback);
    }
    CallImageCallbacksInOrder(waiting, {texture, false});
}

void WebImageCache::AddImageToCache(std::uint64_t key,
                                    const std::shared_ptr<engine::Texture>& texture) {
    CacheImage& entry = m_cachedImages[key];
    // A texture still in use keeps its place, so later requests go on sharing it; the new one goes
    // only to this load's requesters.
    if (entry.weakReference.expired()) {
        entry.weakReference = texture;
    }
}

void WebImageCache::AddRequest(const std::string& key, std::uint64_t codedURL) {
    m_onGoingRequests[key].insert(codedURL);
}

bool WebImageCache::RemoveRequest(const std::string& key, std::uint64_t codedURL) {
    const auto found = m_onGoingRequests.find(key);
    if (found == m_onGoingRequests.end() || found->second.erase(codedURL) == 0) {
        return false;
    }
    // Empty groups are removed, so used-up cancel keys do not pile up.
    if (found->second.empty()) {
        m_onGoingRequests.erase(found);
    }
    return true;
}

}  // namespace QvCore::Utils
