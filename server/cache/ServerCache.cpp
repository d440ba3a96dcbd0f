/*
 * Keeps documents by object id and reply views by queue key, answers queue items from them and
 * carries them from run to run in cache files. Initialise attaches the server and loads, through
 * CleanAndLoadCache when the version changed. LoadFirstStream picks one source and Apply fills the
 * maps and requeues saved requests; writing goes through Collect, CacheFormat::Serialise and
 * WriteCacheFiles. The maps have no lock, so a threaded write gets finished bytes only, and
 * m_cacheWriteLock puts file writes in turn.
 */
#include "server/cache/ServerCache.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <sstream>

#include "core/device/VendorID.h"
#include "core/utils/Application.h"
#include "core/utils/CoroutineHelper.h"
#include "core/utils/WaitForThreadedTask.h"
#include "engine/codec/JsonParse.h"
#include "engine/codec/JsonRead.h"
#include "engine/log/Log.h"
#include "engine/resource/BinaryAsset.h"
#include "engine/resource/Resources.h"
#include "engine/resource/TextAsset.h"
#include "engine/sdk/CrashReporter.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/Preferences.h"
#include "engine/time/WallClock.h"
#include "server/Server.h"
#include "server/ServerJson.h"
#include "server/objects/ServerObjectFactory.h"

namespace QvServer::Server {
namespace {

using engine::Files;
using engine::JsonTree;
using Requests::ServerObjectDocument;

// A resource that does not load becomes an empty string, which the callers treat as having no
// data.
std::string TextResource(const std::string& path) {
    engine::Result<std::shared_ptr<engine::TextAsset>> asset =
        engine::Resources::TryLoad<engine::TextAsset>(path);
    return asset ? (*asset)->GetText() : std::string();
}

std::optional<JsonTree> JsonObjectText(const std::string& text) {
    if (text.empty()) {
        return std::nullopt;
    }
    engine::Result<JsonTree> json = ReadServerJson(text);
    if (!json || !json->is_object()) {
        return std::nullopt;
    }
    return std::move(*json);
}

// Dotted numbers only ("1.2.10").
bool IsVersionNumber(const std::string& line) {
    if (line.empty() || line.front() == '.' || line.back() == '.') {
        return false;
    }
    char previous = 0;
    for (const char c : line) {
        // A dot may not follow a dot, and any other character must be a digit: "1..2" fails at its
        // second dot and "1.2b" at the letter.
        if (c == '.' ? previous == '.' : (c < '0' || c > '9')) {
            return false;
        }
        previous = c;
    }
    return true;
}

// The creation time of a view made from the cache: now, or the earliest update of its objects.
std::int64_t EarliestUpdate(std::int64_t now,
                            const std::vector<std::shared_ptr<ServerObjectDocument>>& hits,
                            const std::vector<std::shared_ptr<ServerObjectDocument>>& helpers) {
    // With now = 500 and objects updated at 300 and 400 the result is 300, so a view counts as no
    // fresher than its oldest object. An update time later than now changes nothing.
    for (const auto* list : {&hits, &helpers}) {
        for (const std::shared_ptr<ServerObjectDocument>& document : *list) {
            now = std::min(now, document->updatedOn);
        }
    }
    return now;
}

// Holds the lock throughout: the previous file becomes ".gz2", the new one ".gz1".
bool WriteCacheFiles(const std::filesystem::path& dataFolder, engine::ByteView serialised,
                     std::mutex& lock) {
    const std::lock_guard<std::mutex> held(lock);
    try {
        const std::string base = ServerCache::SAVE_CACHE_SERIALIZED_COMPRESSED_GZIP;
        const std::filesystem::path current = dataFolder / (base + "1");
        const std::filesystem::path previous = dataFolder / (base + "2");
        // The files are rotated before the new one is packed. If packing or writing then fails,
        // the earlier file is still there as ".gz2", which ReadGzipFiles also tries.
        if (Files::FileExists(current)) {
            // The ".gz2" name is freed first, so the move below has no existing target. If it
            // cannot be freed, the write stops with the current file untouched.
            if (Files::FileExists(previous) && !Files::Delete(previous)) {
                throw std::runtime_error("the previous cache file could not be deleted");
            }
            if (!Files::Move(current, previous)) {
                throw std::runtime_error("the current cache file could not be renamed");
            }
        }
        engine::Result<engine::Bytes> packed = CacheFormat::Pack(serialised);
        if (!packed) {
            throw std::runtime_error(packed.ErrorText());
        }
        if (!Files::CreateDirectory(dataFolder) || !Files::WriteBytes(current, *packed)) {
            throw std::runtime_error("the cache file could not be written");
        }
        return true;
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to serialize. Reason: ") + error.what());
        return false;
    }
}

// The parameters are values because the coroutine may outlive the call that started it. Sharing
// the mutex keeps it alive until the write has ended, even if the cache object is destroyed
// meanwhile.
engine::Routine ThreadedWrite(std::filesystem::path dataFolder, engine::Bytes serialised,
                              std::shared_ptr<std::mutex> lock) {
    QvCore::Utils::WaitForThreadedTask write(
        [dataFolder, serialised, lock] { WriteCacheFiles(dataFolder, serialised, *lock); });
    co_await write;
}

}  // namespace

ServerCache::ServerCache(std::filesystem::path dataFolder)
    : m_dataFolder(dataFolder.empty() ? engine::Paths::DataFolder() : std::move(dataFolder)) {}

ServerCache::~ServerCache() = default;

std::filesystem::path ServerCache::FilePath(const std::string& name) const {
    return m_dataFolder / name;
}

std::filesystem::path ServerCache::GzipPath(int number) const {
    return FilePath(SAVE_CACHE_SERIALIZED_COMPRESSED_GZIP + std::to_string(number));
}

// View times are compared on the server's clock, with the device clock standing in until
// Initialise has set the server. The createdTime of a cache item is always device time.
std::int64_t ServerCache::ServerNow() const {
    return m_server ? m_server->GetServerAdjustedEpochTimeMills()
                    : engine::WallClock::NowMilliseconds();
}

// --- documents and views ----------------------------------------------------------------------

std::shared_ptr<CacheItem> ServerCache::GetObject(const std::string& key) const {
    const auto found = m_cachedObjects.find(key);
    return found != m_cachedObjects.end() ? found->second : nullptr;
}

std::shared_ptr<CacheItem> ServerCache::SetObject(const std::string& key,
                                                  std::shared_ptr<ServerObjectDocument> document) {
    const std::int64_t now = engine::WallClock::NowMilliseconds();
    std::shared_ptr<CacheItem>& slot = m_cachedObjects[key];
    // A document that is not newer is not stored; only the time of the held item is refreshed. The
    // returned item may therefore hold another document than the one passed in.
    if (!slot || document->IsNewer(slot->objectData.get())) {
        auto item = std::make_shared<CacheItem>();
        item->objectData = std::move(document);
        // Importance belongs to the key and passes from the replaced item to the new one. It has
        // to be read before the slot is overwritten below.
        item->isImportant = slot && slot->isImportant;
        item->createdTime = now;
        slot = std::move(item);
    } else {
        slot->createdTime = now;
    }
    return slot;
}

void ServerCache::RemoveObject(const std::string& key) {
    m_cachedObjects.erase(key);
}

void ServerCache::SetCacheItemImportant(const std::string& key, bool isImportant) {
    if (const std::shared_ptr<CacheItem> item = GetObject(key)) {
        item->isImportant = isImportant;
    }
}

std::shared_ptr<CacheItem> ServerCache::AddServerObject(
    std::shared_ptr<ServerObjectDocument> document) {
    std::shared_ptr<CacheItem> item = NewTemporaryItem(std::move(document));
    // The id is read from the item, since the argument has been moved away. An item already under
    // that id is replaced without the IsNewer test that SetObject makes.
    m_cachedObjects[item->objectData->objectID] = item;
    return item;
}

std::shared_ptr<CacheItem> ServerCache::GetObjectWithinTimeout(const std::string& key,
                                                               std::int64_t maxTimeout) const {
    std::shared_ptr<CacheItem> item = GetObject(key);
    // The limit itself is excluded: with maxTimeout 1000 an item stored 999 ms ago is returned and
    // one stored 1000 ms ago is not.
    if (item && engine::WallClock::NowMilliseconds() - item->createdTime < maxTimeout) {
        return item;
    }
    return nullptr;
}

void ServerCache::AddRequest(const std::string& key, std::shared_ptr<ResponseObjectHandler> view) {
    m_requestCache[key] = std::move(view);
}

std::shared_ptr<ResponseObjectHandler> ServerCache::GetRequest(const std::string& key) const {
    const auto found = m_requestCache.find(key);
    return found != m_requestCache.end() ? found->second : nullptr;
}

std::vector<std::shared_ptr<ServerObjectDocument>> ServerCache::SearchCache(
    const CacheSearchCriteria& criteria) const {
    std::vector<std::shared_ptr<ServerObjectDocument>> found;
    for (const auto& [id, item] : m_cachedObjects) {
        // The class test comes before the table is built, so documents of other classes cost no
        // table. Criteria without a type accept every class.
        if (!item->objectData || (criteria.type && !criteria.type(*item->objectData))) {
            continue;
        }
        const JsonTree table = item->objectData->GenerateHashTable(false);
        // With no fields listed, all_of is true and each document of the class matches. A listed
        // field that TryGetString does not yield as text fails the match.
        const bool matches = std::all_of(criteria.fieldData.begin(), criteria.fieldData.end(),
                                         [&](const auto& pair) {
                                             const std::optional<std::string_view> value =
                                                 engine::TryGetString(table, pair.first);
                                             return value && *value == pair.second;
                                         });
        if (matches) {
            found.push_back(item->objectData);
        }
    }
    return found;
}

void ServerCache::Clear() {
    // Filled while the objects are filtered and used while the views are filtered, so the two
    // passes cannot change places. An object survives if it is important or a queue item depends
    // on it; the view under that queue item's key then survives with it.
    std::vector<std::string> dependantKeys;
    std::erase_if(m_cachedObjects, [&dependantKeys](const auto& entry) {
        const std::shared_ptr<QueueItem> dependant =
            entry.second->objectData ? entry.second->objectData->QueueItemDependancy() : nullptr;
        if (dependant) {
            dependantKeys.push_back(dependant->cacheKey);
        }
        return !dependant && !entry.second->isImportant;
    });
    std::erase_if(m_requestCache, [&dependantKeys](const auto& entry) {
        const bool dependant = std::find(dependantKeys.begin(), dependantKeys.end(), entry.first) !=
                               dependantKeys.end();
        // A view also stays for its own sake, when it is important or marked for the disk.
        return !dependant && !entry.second->IsImportant() && !entry.second->ShouldWriteToDisk();
    });
}

// Empties both maps and deletes the binary cache files. The JSON file, SAVE_FILE, is not in the
// list, so LoadJsonForm can still find it afterwards.
void ServerCache::NukeLocalCache() {
    m_cachedObjects.clear();
    m_requestCache.clear();
    for (const std::filesystem::path& file :
         {FilePath(SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP), GzipPath(1), GzipPath(2),
          FilePath(SAVE_CACHE_SERIALIZED)}) {
        if (Files::FileExists(file)) {
            Files::Delete(file);
        }
    }
}

// --- answers for the queue --------------------------------------------------------------------

std::shared_ptr<ResponseObjectHandler> ServerCache::GetCachedObjectHandler(const QueueItem& item) {
    // Tries three sources in turn: the object ids the request lists, the view stored under the
    // queue key, and a search of the cached documents. Null means that none of them gave an
    // answer.
    const Request& request = *item.request;
    std::shared_ptr<ResponseObjectHandler> view;
    if (!request.cacheObjectIDs.empty()) {
        std::vector<std::shared_ptr<ServerObjectDocument>> hits;
        std::vector<std::shared_ptr<ServerObjectDocument>> helpers;
        bool complete = true;
        for (const std::string& id : request.cacheObjectIDs) {
            const std::shared_ptr<CacheItem> cached = GetObject(id);
            // One absent object rules out this source altogether; a view with only part of the
            // requested hits is not made.
            if (!cached || !cached->objectData) {
                complete = false;
                break;
            }
            hits.push_back(cached->objectData);
            for (const std::string& dependency : cached->objectData->GetCacheDependecies()) {
                const std::shared_ptr<CacheItem> helper = GetObject(dependency);
                if (helper && helper->objectData) {
                    helper->objectData->Populate();
                    helpers.push_back(helper->objectData);
                } else if (request.requireCacheDependencies) {
                    // An absent helper counts only if the request requires its dependencies.
                    // Otherwise the view is made with the helpers that were found.
                    complete = false;
                }
            }
        }
        if (complete) {
            view = ResponseObjectHandler::FromCache(hits, helpers, this,
                                                    EarliestUpdate(ServerNow(), hits, helpers));
            AddRequest(item.cacheKey, view);
        }
    }
    // Reached with no view when the request lists no ids or the listed ones were incomplete. The
    // view of an earlier reply under the same key then serves instead.
    if (!view) {
        view = GetRequest(item.cacheKey);
        if (view) {
            view->UpdateFromCacheFallback();
        }
    }
    if (view) {
        // An existing view is extended by the search results only on request; without the flag the
        // search is just a last resort, used further down when there is no view.
        if (request.hitCacheSearch && request.hitCacheSearch->includeInServerResponse) {
            view->SearchCache(request.hitCacheSearch.get(), request.helperCacheSearch);
        }
        return view;
    }
    if (!request.hitCacheSearch) {
        return nullptr;
    }
    const std::vector<std::shared_ptr<ServerObjectDocument>> hits =
        SearchCache(*request.hitCacheSearch);
    // A search without hits is no answer: null is returned and no empty view is stored under the
    // key.
    if (hits.empty()) {
        return nullptr;
    }
    std::vector<std::shared_ptr<ServerObjectDocument>> helpers;
    for (const std::shared_ptr<CacheSearchCriteria>& search : request.helperCacheSearch) {
        if (search) {
            for (std::shared_ptr<ServerObjectDocument>& helper : SearchCache(*search)) {
                helpers.push_back(std::move(helper));
            }
        }
    }
    view = ResponseObjectHandler::FromCache(hits, helpers, this,
                                            EarliestUpdate(ServerNow(), hits, helpers));
    AddRequest(item.cacheKey, view);
    return view;
}

// Turns a fresh server reply into a view and stores it under the item's key in place of any
// earlier one, where GetCachedObjectHandler can find it later. The search runs last, on the
// finished view.
std::shared_ptr<ResponseObjectHandler> ServerCache::CreateObjectHandler(const JsonTree& resources,
                                                                        const QueueItem& item,
                                                                        std::int64_t serverTime) {
    std::shared_ptr<ResponseObjectHandler> view =
        ResponseObjectHandler::FromResources(resources, this, serverTime);
    const Request& request = *item.request;
    // The request can only switch the flag on; without cacheToDisk the view keeps the setting it
    // was made with.
    if (request.cacheToDisk) {
        view->SetWriteToDisk(true);
    }
    AddRequest(item.cacheKey, view);
    if (item.dependantObject) {
        view->SetDeletedDependantObjectID(item.dependantObject->objectID);
    }
    if (request.hitCacheSearch && request.hitCacheSearch->includeInServerResponse) {
        view->SearchCache(request.hitCacheSearch.get(), request.helperCacheSearch);
    }
    return view;
}

void ServerCache::RemoveDependantObject(const QueueItem& item) {
    if (item.dependantObject) {
        RemoveObject(item.dependantObject->objectID);
    }
}

// --- the cache file ---------------------------------------------------------------------------

bool ServerCache::IsRegisteredClass(const ServerObjectDocument& document) {
    // typeid on a reference gives the document's actual class, so the lookup is for that class and
    // not for ServerObjectDocument.
    return !Requests::ServerObjectFactory::GetObjectType(typeid(document)).empty();
}

CacheFormat::Contents ServerCache::Collect() {
    CacheFormat::Contents contents;
    if (m_server) {
        int number = 0;
        for (const auto& [key, entry] : m_server->GetRequestQueue()) {
            // Set again for each queue entry, to false as well, so the flag tells whether the
            // entry belongs to the latest collection.
            entry->savedToDisk = entry->request->retryRequestFromDisk && IsActive(entry->status);
            if (entry->savedToDisk) {
                // The number grows only with saved entries. If the second of three is skipped, the
                // other two are numbered 0 and 1.
                contents.requests.push_back(
                    {SAVED_REQUEST + std::to_string(number++), entry->request});
            }
        }
    }
    for (const auto& [key, view] : m_requestCache) {
        if (view->ShouldWriteToDisk()) {
            // Both calls come before ToStored takes its copy, so whatever they change in the view
            // is part of what is written.
            view->PrepareForSerialize();
            view->StuffCache();
            contents.views.emplace_back(key, view->ToStored());
        }
    }
    for (const auto& [id, item] : m_cachedObjects) {
        // A class the factory does not know could not be created again on reading, so its
        // documents are left out.
        if (item->objectData && item->objectData->ShouldWriteToDisk() &&
            IsRegisteredClass(*item->objectData)) {
            contents.documents.push_back(item->objectData);
        }
    }
    return contents;
}

void ServerCache::WriteOutCache(bool threaded) {
    WriteOutSerializeCache(threaded);
}

bool ServerCache::WriteOutSerializeCache(bool threaded) {
    engine::Bytes serialised;
    try {
        // Collecting and serialising stay on the calling thread even for a threaded write, because
        // they walk the live maps and the request queue. Only packing and file access move to the
        // worker.
        serialised = CacheFormat::Serialise(Collect());
    } catch (const std::exception& error) {
        engine::Log::Error(std::string("Failed to serialize. Reason: ") + error.what());
        if (!threaded) {
            ReportFailedWrite();
        }
        return false;
    }
    if (threaded) {
        QvCore::Utils::CoroutineHelper::Instance()->Run(
            ThreadedWrite(m_dataFolder, std::move(serialised), m_cacheWriteLock));
        // True means here that the write was handed on, not that the file exists. A failure on the
        // worker appears in the log only.
        return true;
    }
    if (!ProcessFileCacheWrite(m_dataFolder, serialised)) {
        ReportFailedWrite();
        return false;
    }
    return true;
}

bool ServerCache::ProcessFileCacheWrite(const std::filesystem::path& dataFolder,
                                        engine::ByteView serialised) {
    // Takes the same lock as the threaded writes, so a direct write waits for one that is in
    // progress.
    return WriteCacheFiles(dataFolder, serialised, *m_cacheWriteLock);
}

void ServerCache::ReportFailedWrite() {
    const std::string playerID = m_server ? m_server->GetPlayerID() : std::string();
    engine::CrashReporter::Log("WriteOutSerializeCache failed, vendorID: " +
                               QvCore::Device::VendorID::Get() + ", playerID: " + playerID);
    engine::CrashReporter::RecordException("WriteOutSerializeCache");
}

engine::Result<CacheFormat::Contents> ServerCache::ReadCompressedFile(
    const std::filesystem::path& file) {
    const std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(file);
    if (!bytes) {
        return engine::Error{"it cannot be read"};
    }
    engine::Result<engine::Bytes> serialised = CacheFormat::Unpack(*bytes);
    if (!serialised) {
        return engine::Error{serialised.ErrorText()};
    }
    return CacheFormat::Deserialise(*serialised);
}

std::optional<CacheFormat::Contents> ServerCache::ReadGzipFiles() {
    // The preference can name the file for one load, with -1 for no choice. It is set back to -1
    // as soon as it is read, so the next load is not bound by it.
    const int chosen = engine::Preferences::GetInt(FILE_TO_LOAD, -1);
    if (chosen != -1) {
        m_fileToLoad = chosen;
        engine::Preferences::SetInt(FILE_TO_LOAD, -1);
    }
    if (m_fileToLoad != 1 && m_fileToLoad != 2) {
        m_fileToLoad = 1;
    }
    // Two attempts cover both files, in the order 1, 2 or 2, 1. On success m_fileToLoad keeps the
    // number of the file that was read, which CleanAndLoadCache relies on; after two failures it
    // is back at its starting value.
    for (int attempt = 0; attempt < 2; ++attempt) {
        const std::filesystem::path file = GzipPath(m_fileToLoad);
        if (Files::FileExists(file)) {
            engine::Result<CacheFormat::Contents> contents = ReadCompressedFile(file);
            if (contents) {
                return std::move(*contents);
            }
            engine::Log::Warning("server cache: " + file.filename().string() +
                                 " is not read: " + contents.ErrorText());
        }
        m_fileToLoad = m_fileToLoad == 1 ? 2 : 1;
    }
    return std::nullopt;
}

std::optional<CacheFormat::Contents> ServerCache::ReadBakedResource() {
    engine::Result<std::shared_ptr<engine::BinaryAsset>> asset =
        engine::Resources::TryLoad<engine::BinaryAsset>(BAKED_CACHE_SERIALIZED_RESOURCE);
    // Having no built-in cache is an ordinary case and is not logged, unlike one that is present
    // but does not read.
    if (!asset) {
        return std::nullopt;
    }
    engine::Result<engine::Bytes> serialised = CacheFormat::Unpack((*asset)->GetBytes());
    engine::Result<CacheFormat::Contents> contents =
        serialised ? CacheFormat::Deserialise(*serialised)
                   : engine::Result<CacheFormat::Contents>(engine::Error{serialised.ErrorText()});
    if (!contents) {
        engine::Log::Error("server cache: the built-in cache is not read: " + contents.ErrorText());
        return std::nullopt;
    }
    return std::move(*contents);
}

void ServerCache::LoadCache() {
    // False means that a cache file exists but could not be read. Deleting the files takes it out
    // of the way, so the second call goes on to the built-in cache, or to the JSON form if there
    // is none.
    if (!LoadFirstStream()) {
        engine::Log::Warning(
            "server cache: the cache files are deleted; the built-in cache is read");
        NukeLocalCache();
        LoadFirstStream();
    }
}

// Takes the first source present: the gzip files, the two other cache files, then the built-in
// resource. The JSON form is read only if none of these exists. The result is false only for a
// file that does not read; a built-in cache that does not read still gives true, with nothing
// applied.
bool ServerCache::LoadFirstStream() {
    const bool gzipExists = Files::FileExists(GzipPath(1)) || Files::FileExists(GzipPath(2));
    const bool bzipExists = Files::FileExists(FilePath(SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP));
    const bool plainExists = Files::FileExists(FilePath(SAVE_CACHE_SERIALIZED));
    const bool bakedExists =
        engine::Resources::TryLoad<engine::BinaryAsset>(BAKED_CACHE_SERIALIZED_RESOURCE).Ok();
    if (!gzipExists && !bzipExists && !plainExists && !bakedExists) {
        LoadJsonForm();
        return true;
    }
    bool fileFailed = false;
    std::optional<CacheFormat::Contents> contents;
    if (gzipExists) {
        contents = ReadGzipFiles();
        // Gzip files that exist but do not read end the search here. The other sources are not
        // tried until LoadCache has deleted the files.
        fileFailed = !contents;
    }
    for (const char* name : {SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP, SAVE_CACHE_SERIALIZED}) {
        const std::filesystem::path file = FilePath(name);
        if (contents || fileFailed || !Files::FileExists(file)) {
            continue;
        }
        // Making a string of one side compares the texts and not the two pointers. The
        // uncompressed file has no length field or gzip stream, so its bytes go straight to
        // Deserialise.
        engine::Result<CacheFormat::Contents> read = name == std::string(SAVE_CACHE_SERIALIZED)
            ? [&file]() -> engine::Result<CacheFormat::Contents> {
            const std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(file);
            if (!bytes) {
                return engine::Error{"it cannot be read"};
            }
            return CacheFormat::Deserialise(*bytes);
        }()
            : ReadCompressedFile(file);
        if (read) {
            contents = std::move(*read);
        } else {
            engine::Log::Warning("server cache: " + std::string(name) +
                                 " is not read: " + read.ErrorText());
            fileFailed = true;
        }
    }
    // Nothing has been applied yet, so the caller can start over without a half-filled cache.
    if (fileFailed) {
        return false;
    }
    if (!contents) {
        contents = ReadBakedResource();
    }
    if (contents) {
        Apply(std::move(*contents));
    }
    return true;
}

void ServerCache::LoadJsonForm() {
    std::optional<std::string> text;
    // The file takes precedence by existing. If it cannot be read, the text counts as empty and
    // nothing is loaded; the built-in JSON is not used in its place.
    if (Files::FileExists(FilePath(SAVE_FILE))) {
        text = Files::ReadText(FilePath(SAVE_FILE));
    } else {
        text = TextResource(BAKED_CACHE_JSON_RESOURCE);
    }
    const std::optional<JsonTree> json = JsonObjectText(text.value_or(""));
    if (!json) {
        return;
    }
    CacheFormat::Contents contents =
        CacheFormat::FromJson(*json, m_server ? m_server->GetUTCOffset() : 0);
    // The JSON form adds documents only under ids not cached yet.
    std::erase_if(contents.documents, [this](const auto& document) {
        return GetObject(document->objectID) != nullptr;
    });
    Apply(std::move(contents));
}

// Puts loaded contents into the live cache. The documents go in before the views, so the cache
// passed to HandlePostDeserialize already holds them. A document replaces whatever is held under
// its id, without a test for the newer one.
void ServerCache::Apply(CacheFormat::Contents contents) {
    const std::int64_t now = engine::WallClock::NowMilliseconds();
    for (std::shared_ptr<ServerObjectDocument>& document : contents.documents) {
        auto item = std::make_shared<CacheItem>();
        item->createdTime = now;
        document->SetWriteToDisk();
        // The id is copied first because the next line moves the document away and leaves the
        // pointer null.
        const std::string id = document->objectID;
        item->objectData = std::move(document);
        m_cachedObjects[id] = std::move(item);
    }
    // Saved requests need a server to queue them; without one they are dropped, while documents
    // and views are still loaded.
    if (m_server) {
        for (CacheFormat::SavedRequest& saved : contents.requests) {
            m_server->RequeueSavedRequest(std::move(saved.request));
        }
    }
    for (auto& [key, stored] : contents.views) {
        auto view = std::make_shared<ResponseObjectHandler>(this);
        view->FromStored(std::move(stored));
        view->HandlePostDeserialize(this);
        // Keeps the view in the next cache file, as Collect passes over views without this mark.
        view->SetWriteToDisk(true);
        AddRequest(key, std::move(view));
    }
}

void ServerCache::LoadAndApplyDiff(const std::string& version) {
    const std::optional<JsonTree> diff = JsonObjectText(TextResource(DIFFS_FOLDER + version));
    const JsonTree* objects = diff ? engine::FindMember(*diff, "cached_objects") : nullptr;
    if (!objects || !objects->is_object()) {
        return;
    }
    const std::int64_t now = engine::WallClock::NowMilliseconds();
    for (const auto& [id, table] : objects->items()) {
        if (id.empty() || !table.is_object()) {
            continue;
        }
        // A cached document is updated in place, so views that share it see the change. The item
        // keeps its createdTime and importance.
        if (const std::shared_ptr<CacheItem> cached = GetObject(id); cached && cached->objectData) {
            cached->objectData->ParseResponseInternal(table, false);
            cached->objectData->SetPopulated(true);
            continue;
        }
        // Wrapping the single table in the JSON form lets FromJson create the document, mark it
        // for the disk and fill in an absent id. The offset 0 has no effect, as there are no
        // requests.
        CacheFormat::Contents made =
            CacheFormat::FromJson(JsonTree{{"cached_objects", {{id, table}}}}, 0);
        if (made.documents.empty()) {
            continue;
        }
        auto item = std::make_shared<CacheItem>();
        item->objectData = std::move(made.documents.front());
        item->createdTime = now;
        m_cachedObjects[id] = std::move(item);
    }
}

std::vector<std::string> ServerCache::DiffsAbove(const std::string& storedVersion) {
    std::vector<std::string> versions;
    std::istringstream lines(TextResource(DIFF_VERSIONS_RESOURCE));
    for (std::string line; std::getline(lines, line, '\n');) {
        // getline splits at the line feed only, so a file with Windows line ends leaves a carriage
        // return, which IsVersionNumber would reject.
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (IsVersionNumber(line) &&
            QvCore::Utils::Application::PrecedesVersion(storedVersion, line)) {
            versions.push_back(line);
        }
    }
    return versions;
}

void ServerCache::CleanAndLoadCache(const std::vector<std::string>& objectTypesToKeep,
                                    const std::vector<std::string>& diffsToApplyForFrozen) {
    // While requests are frozen the whole cache is loaded and brought forward by the diffs, and
    // the list of types to keep plays no part.
    if (m_server && m_server->GetRequestsFrozen()) {
        LoadCache();
        for (const std::string& version : diffsToApplyForFrozen) {
            LoadAndApplyDiff(version);
        }
        WriteOutSerializeCache(false);
        return;
    }
    // Holds the documents of the listed types while the files are deleted. Only documents are
    // carried over; views and saved requests in those files are not.
    std::map<std::string, std::shared_ptr<ServerObjectDocument>> kept;
    const auto keepFrom = [&](const std::filesystem::path& file) {
        if (!Files::FileExists(file)) {
            return;
        }
        engine::Result<CacheFormat::Contents> contents = ReadCompressedFile(file);
        if (!contents) {
            return;
        }
        for (std::shared_ptr<ServerObjectDocument>& document : contents->documents) {
            if (std::find(objectTypesToKeep.begin(), objectTypesToKeep.end(),
                          document->objectType) != objectTypesToKeep.end()) {
                kept[document->objectID] = std::move(document);
            }
        }
    };
    // Both reads must come before NukeLocalCache deletes the files. The gzip file is read second,
    // so its document wins when both hold the same id. A file that does not read adds nothing.
    keepFrom(FilePath(SAVE_CACHE_SERIALIZED_COMPRESSED_BZIP));
    keepFrom(GzipPath(m_fileToLoad == 2 ? 2 : 1));
    NukeLocalCache();
    LoadCache();
    const std::int64_t now = engine::WallClock::NowMilliseconds();
    // Runs after LoadCache so that a kept document replaces the freshly loaded one with the same
    // id.
    for (auto& [id, document] : kept) {
        auto item = std::make_shared<CacheItem>();
        document->SetWriteToDisk();
        item->objectData = std::move(document);
        item->createdTime = now;
        m_cachedObjects[id] = std::move(item);
    }
    // Written directly and not on a worker, so the attempt is over before Initialise stores the
    // new version.
    WriteOutSerializeCache(false);
}

void ServerCache::Initialise(Server& server) {
    // Set before any loading, because Apply queues saved requests on the server and
    // CleanAndLoadCache asks it whether requests are frozen.
    m_server = &server;
    AuthDetails& auth = server.GetAuthPlayer();
    const std::string stored = auth.GetAuthGameEditionVersion();
    const std::string& running = QvCore::Utils::Application::GetApplicationVersion();
    if (stored == running) {
        LoadCache();
        return;
    }
    const bool newInstallation = stored.empty();
    if (newInstallation) {
        engine::Preferences::SetString(INSTALLED_ON_VERSION_KEY, running);
    } else if (!engine::Preferences::HasKey(INSTALLED_ON_VERSION_KEY)) {
        engine::Preferences::SetString(INSTALLED_ON_VERSION_KEY, stored);
    }
    // Diffs are looked up only for an existing installation with frozen requests, the one case in
    // which CleanAndLoadCache uses them.
    const std::vector<std::string> diffs = !newInstallation && server.GetRequestsFrozen()
                                               ? DiffsAbove(stored)
                                               : std::vector<std::string>();
    server.SetIsNewVersion(true, newInstallation);
    CleanAndLoadCache(server.GetObjectTypesToKeepInCache(), diffs);
    // Stored after the cache has been rebuilt. If the run ends before this, the versions still
    // differ at the next start and the rebuild is done again.
    auth.SetAuthGameEditionVersion(running);
    auth.SaveToPlayerPreferences();
}

}  // namespace QvServer::Server
