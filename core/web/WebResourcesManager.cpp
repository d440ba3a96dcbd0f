/*
 * Downloads files over HTTPS and keeps them on disk, with a map of what is held that is mirrored
 * to a JSON list. A request goes through CacheResource, which answers at once for a refused or
 * held address and otherwise starts DownloadResource; that routine stores the body, updates the
 * map and tells the delegate. The map and the vector of running downloads are plain shared state
 * without locks, so their checks and updates rely on staying on one thread. The list has to be
 * loaded before the first request, because a later load replaces the whole map.
 */
#include "core/web/WebResourcesManager.h"

#include <algorithm>
#include <cctype>

#include "core/utils/CoroutineHelper.h"
#include "core/utils/Hashing.h"
#include "core/utils/TimeUtils.h"
#include "engine/codec/JsonParse.h"
#include "engine/log/Log.h"
#include "engine/net/NetSystem.h"
#include "engine/routine/Waits.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"

namespace QvCore::Utils {
namespace {

constexpr std::size_t kMaxResourceAddressLength = 2048;
constexpr std::size_t kMaxFormatLength = 8;

bool IsResourceAddressCharacter(char c) {
    // Bytes from 0x80 up become 128 or more here and fail the upper bound, so non-ASCII text is
    // refused. Leaving out ':' also rules out a scheme or a port.
    const auto u = static_cast<unsigned char>(c);
    return u > 0x20 && u < 0x7F && c != ':' && c != '\\' && c != '#';
}

bool IsResourceFormat(std::string_view format) {
    // The format ends up in a file name, so letters and digits alone keep separators and dots out
    // of it. The cast matters because isalnum is undefined for negative char values.
    return !format.empty() && format.size() <= kMaxFormatLength &&
           std::all_of(format.begin(), format.end(),
                       [](char c) { return std::isalnum(static_cast<unsigned char>(c)); });
}

// The held resources of a list file's text; nothing when it is not such a list.
std::optional<std::map<std::string, WebResourcesManager::CacheData>> ReadResourceList(
    const std::string& text) {
    engine::Result<engine::JsonTree> tree = engine::ParseJson(text);
    if (!tree || !tree->is_object() || !tree->contains("resources") ||
        !(*tree)["resources"].is_array()) {
        return std::nullopt;
    }
    std::map<std::string, WebResourcesManager::CacheData> resources;
    for (const engine::JsonTree& entry : (*tree)["resources"]) {
        if (!entry.is_object() || !entry.contains("url") || !entry["url"].is_string() ||
            !entry.contains("timeStamp") || !entry["timeStamp"].is_number_integer() ||
            !entry.contains("format") || !entry["format"].is_string()) {
            // One malformed entry rejects the whole list, not just that entry, and the caller then
            // starts with an empty one.
            return std::nullopt;
        }
        WebResourcesManager::CacheData data{entry["url"].get<std::string>(),
                                            entry["timeStamp"].get<std::int64_t>(),
                                            entry["format"].get<std::string>()};
        // Entries read from disk meet the same address and format rules as new requests, since the
        // format goes into a path.
        if (!WebResourcesManager::IsValidResourceAddress(data.url) ||
            !IsResourceFormat(data.format)) {
            return std::nullopt;
        }
        // The subscript copies the address as the key before the move assignment empties data. For
        // a repeated address the last entry wins.
        resources[data.url] = std::move(data);
    }
    return resources;
}

}  // namespace

WebResourcesManager::WebResourcesManager(std::string contentBase)
    : m_contentBase(std::move(contentBase)) {}

std::shared_ptr<WebResourcesManager> WebResourcesManager::CreateForStartup(
    std::string contentBase) {
    // The manager must be owned by a shared_ptr, because DownloadResource calls shared_from_this.
    auto manager = std::make_shared<WebResourcesManager>(std::move(contentBase));
    manager->Initialise();
    return manager;
}

void WebResourcesManager::Initialise() {
    LoadListFromDisk();
}

std::filesystem::path WebResourcesManager::CachedDataListPath() {
    return engine::Paths::DataFolder() / "WebResourcesCachedList";
}

std::filesystem::path WebResourcesManager::CachedResourcesPath() {
    return engine::Paths::DataFolder() / "WebResourcesCachedData";
}

bool WebResourcesManager::IsValidResourceAddress(const std::string& url) {
    if (url.empty() || url.size() > kMaxResourceAddressLength || url.front() == '/' ||
        !std::all_of(url.begin(), url.end(), IsResourceAddressCharacter)) {
        return false;
    }
    // No ".." segment, however the path goes on after it.
    for (std::size_t start = 0; start <= url.size();) {
        const std::size_t end = std::min(url.find_first_of("/?", start), url.size());
        if (url.compare(start, end - start, "..") == 0) {
            return false;
        }
        if (end == url.size() || url[end] == '?') {
            break;
        }
        start = end + 1;
    }
    return true;
}

std::string WebResourcesManager::FormatOf(const std::string& url) {
    const std::size_t dot = url.rfind('.');
    // "img/a.png" gives "png", while "a.png?v=2" yields "png?v=2", which is no valid format, and
    // so becomes "bin". Without a dot the whole address is the candidate: "logo" stays "logo", but
    // "img/logo" becomes "bin" because of its slash.
    const std::string format = dot == std::string::npos ? url : url.substr(dot + 1);
    return IsResourceFormat(format) ? format : std::string("bin");
}

void WebResourcesManager::CacheResource(const std::string& url, const std::string& resourceId,
                                        IDelegate* del) {
    if (url.empty() || !IsValidResourceAddress(url)) {
        if (!url.empty()) {
            engine::Log::Warning("web resources: refused an address outside the content base");
        }
        if (del) {
            del->GetWebResourceCacheFinished(resourceId, false);
        }
        return;
    }
    if (IsResourceCached(url, true)) {
        if (del) {
            del->GetWebResourceCacheFinished(resourceId, true);
        }
        return;
    }
    if (CoroutineHelper* host = CoroutineHelper::Instance()) {
        host->Run(DownloadResource(url, FormatOf(url), resourceId, del));
    }
}

// The strings are taken by value because the routine lives across frames, after the caller's
// references may be gone.
engine::Routine WebResourcesManager::DownloadResource(std::string url, std::string format,
                                                      std::string resourceId, IDelegate* del) {
    const std::shared_ptr<WebResourcesManager> keepAlive = shared_from_this();
    const std::string address = m_contentBase + url;
    if (IsDownloading(address)) {
        // A second request for the same address waits here and then goes through CacheResource
        // again. If the first download was stored, it is answered from the cache; if it failed,
        // this request starts a download of its own.
        while (IsDownloading(address)) {
            co_await engine::WaitForFrame{};
        }
        CacheResource(url, resourceId, del);
        co_return;
    }
    // No wait lies between the check above and this line, so two routines cannot both register the
    // same address.
    m_downloadingResources.push_back(address);
    auto answer = std::make_shared<Answer>();
    engine::NetSystem* net = engine::NetSystem::Current();
    if (m_contentBase.empty() || !net) {
        engine::Log::Warning("web resources: no content base address or network is set");
        answer->done = true;
    } else {
        engine::HttpRequest request;
        request.url = address;
        request.httpsOnly = true;
        request.followRedirects = true;
        try {
            // The callback holds its own share of the answer, so it can write there even if the
            // routine has ended. The flag is set last, once the response is in place.
            net->GetTransport().Start(std::move(request), [answer](engine::HttpResponse response) {
                answer->response = std::move(response);
                answer->done = true;
            });
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("web resources: ") + error.what());
            // Without this, the loop below would wait forever for a callback that is not coming.
            answer->done = true;
        }
    }
    while (!answer->done) {
        co_await engine::WaitForFrame{};
    }
    const engine::HttpResponse& response = answer->response;
    // The body is stored only for an error-free 2xx response, as the conditions are checked in
    // order.
    const bool succeeded = response.error.empty() && response.status >= 200 &&
                           response.status < 300 && StoreDownload(url, format, response.body);
    // Removed after storing, so waiting routines find the resource listed, and before the delegate
    // call, so a delegate that asks for the address again does not have to wait for this download.
    std::erase(m_downloadingResources, address);
    if (del) {
        del->GetWebResourceCacheFinished(resourceId, succeeded);
    }
}

bool WebResourcesManager::IsDownloading(const std::string& address) const {
    return std::find(m_downloadingResources.begin(), m_downloadingResources.end(), address) !=
           m_downloadingResources.end();
}

bool WebResourcesManager::StoreDownload(const std::string& url, const std::string& format,
                                        const std::string& body) {
    const std::string path = ComposeResourcePath(url, format);
    if (path.empty() || !engine::Files::CreateDirectory(CachedResourcesPath()) ||
        !engine::Files::WriteText(path, body)) {
        return false;
    }
    // The entry is added only once the file is written, so a failed write leaves the map as it
    // was.
    m_cachedResources[url] = {url, TimeUtils::GetEpochTimeSeconds(), format};
    return SaveListToDisk();
}

bool WebResourcesManager::IsResourceCached(const std::string& url, bool updateTimeStamp) {
    const auto found = m_cachedResources.find(url);
    if (found == m_cachedResources.end()) {
        return false;
    }
    // The path uses the format stored in the entry, which is the one the file was written with.
    if (engine::Files::FileExists(ComposeResourcePath(url, found->second.format))) {
        if (updateTimeStamp) {
            found->second.timeStamp = TimeUtils::GetEpochTimeSeconds();
            SaveListToDisk();
        }
        return true;
    }
    m_cachedResources.erase(found);
    SaveListToDisk();
    return false;
}

std::string WebResourcesManager::GetCachedResource(const std::string& url) {
    // The stamp is left alone, so fetching the path does not postpone expiry.
    if (!IsResourceCached(url, false)) {
        return {};
    }
    std::string path = GetResourcePath(url);
    return engine::Files::FileExists(path) ? path : std::string();
}

std::string WebResourcesManager::GetResourcePath(const std::string& url) const {
    const auto found = m_cachedResources.find(url);
    return found == m_cachedResources.end()
               ? std::string()
               : ComposeResourcePath(found->second.url, found->second.format);
}

std::string WebResourcesManager::ComposeResourcePath(const std::string& url,
                                                     const std::string& format) {
    const engine::Result<std::string> hash = Encryption::CalculateMD5Hash(url);
    if (!hash) {
        return {};
    }
    // Hashing gives a flat file name even for addresses with '/' or '?'.
    return (CachedResourcesPath() / (*hash + "." + format)).string();
}

void WebResourcesManager::RemoveUrlFromCachedList(const std::string& url) {
    m_cachedResources.erase(url);
    SaveListToDisk();
}

void WebResourcesManager::LoadListFromDisk() {
    // Cleared first, so every early return below leaves an empty map.
    m_cachedResources.clear();
    const std::filesystem::path file = CachedDataListPath();
    if (!engine::Files::FileExists(file)) {
        return;
    }
    const std::optional<std::string> text = engine::Files::ReadText(file);
    std::optional<std::map<std::string, CacheData>> resources =
        text ? ReadResourceList(*text) : std::nullopt;
    if (!resources) {
        engine::Log::Warning("web resources: the list " + file.string() +
                             " is unreadable; it is set aside and the list starts empty");
        // Done before any later SaveListToDisk writes to this same path.
        engine::Files::SetAside(file, "corrupt");
        return;
    }
    m_cachedResources = std::move(*resources);
}

bool WebResourcesManager::SaveListToDisk() {
    engine::JsonTree entries = engine::JsonTree::array();
    for (const auto& [url, data] : m_cachedResources) {
        // The key names and value types must match what ReadResourceList checks, or the next load
        // rejects the list.
        entries.push_back(
            {{"url", data.url}, {"timeStamp", data.timeStamp}, {"format", data.format}});
    }
    const engine::JsonTree list = {{"resources", std::move(entries)}};
    return engine::Files::WriteText(CachedDataListPath(), engine::WriteJsonCompact(list));
}

void WebResourcesManager::RemoveExpiredResources() {
    const std::int64_t now = TimeUtils::GetEpochTimeSeconds();
    const std::size_t dropped = std::erase_if(m_cachedResources, [&](const auto& entry) {
        // The comparison is strict: with the default of 259200 seconds (three days), an age of
        // exactly 259200 stays and 259201 is dropped. A stamp in the future gives a negative age
        // and stays.
        return now - entry.second.timeStamp > m_expireTimeSeconds;
    });
    if (dropped > 0) {
        SaveListToDisk();
    }
}

void WebResourcesManager::DeleteFromDisk(const std::string& url) {
    // The file is found through its list entry, so call this before RemoveUrlFromCachedList;
    // afterwards it would return here and leave the file.
    if (!IsResourceCached(url, false)) {
        return;
    }
    const std::string path = GetResourcePath(url);
    if (engine::Files::FileExists(path)) {
        engine::Files::Delete(path);
    }
}

}  // namespace QvCore::Utils
