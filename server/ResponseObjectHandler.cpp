/*
 * Presents a reply as lists of hit and helper ids over shared cache items. An object is looked up
 * in the cache first and then in m_cacheFallback, which keeps items alive for this view after the
 * cache has dropped them. A view starts from reply JSON, from documents already cached, or from a
 * stored form that holds ids without documents; the last needs HandlePostDeserialize to connect it
 * to a cache. Searches may add hits later.
 */
#include "server/ResponseObjectHandler.h"

#include <algorithm>
#include <limits>

#include "engine/codec/JsonRead.h"
#include "server/cache/ServerCache.h"
#include "server/events/ServerEvents.h"
#include "server/objects/ServerObjectFactory.h"

namespace QvServer::Server {
namespace {

using engine::JsonTree;
using Requests::ServerObjectDocument;

// These keys stay at the top level when a reply is reshaped; other keys move under
// "helper_objects".
constexpr const char* kStandardKeys[] = {"hits", "order", "helper_objects", "creation_key",
                                         "extra_data"};

bool IsStandardKey(const std::string& key) {
    return std::find(std::begin(kStandardKeys), std::end(kStandardKeys), key) !=
           std::end(kStandardKeys);
}

// Resources without "hits" and "order", or with other keys, take the standard shape: a single
// object named by "object_id" becomes the one hit, every other key a helper object. A missing
// "order" stays missing, so that the hits' own order applies.
JsonTree Normalised(const JsonTree& resources) {
    // With "hits", "order" and at most one more key the reply passes unchanged. A larger one goes
    // through the loop below, which leaves standard keys in place.
    const bool standard =
        resources.size() <= 3 && resources.contains("hits") && resources.contains("order");
    if (standard) {
        return resources;
    }
    JsonTree shaped = resources;
    if (!shaped.contains("hits")) {
        shaped["hits"] = JsonTree::object();
    }
    if (!shaped.contains("helper_objects")) {
        shaped["helper_objects"] = JsonTree::object();
    }
    // For example, {"object_id": "u1", "u1": {...}} gets "u1" as its hit and ["u1"] as its order.
    // The "object_id" text itself lands among the helpers, where ParseResponseData skips it
    // because it is not an object.
    if (const std::optional<std::string_view> id = engine::TryGetString(shaped, "object_id")) {
        // Copied because the id is a view into the tree that is edited below.
        const std::string key(*id);
        if (const auto entry = shaped.find(key);
            entry != shaped.end() && shaped["hits"].is_object()) {
            shaped["hits"][key] = *entry;
            shaped.erase(entry);
            if (!shaped.contains("order")) {
                shaped["order"] = JsonTree::array();
            }
            if (shaped["order"].is_array()) {
                shaped["order"].push_back(key);
            }
        }
    }
    // A "helper_objects" of another type is replaced by an empty object, so that the loop can add
    // keys to it.
    JsonTree helpers =
        shaped["helper_objects"].is_object() ? shaped["helper_objects"] : JsonTree::object();
    JsonTree result = JsonTree::object();
    for (const auto& [key, value] : shaped.items()) {
        if (IsStandardKey(key)) {
            result[key] = value;
        } else {
            helpers[key] = value;
        }
    }
    // Set after the loop, which has copied the unmerged helpers under this key.
    result["helper_objects"] = std::move(helpers);
    return result;
}

}  // namespace

std::shared_ptr<ResponseObjectHandler> ResponseObjectHandler::FromResources(
    const JsonTree& resources, ServerCache* cache, std::int64_t creationTime) {
    auto view = std::make_shared<ResponseObjectHandler>(cache);
    view->m_creationTime = creationTime;
    // Resources of another type give an empty view, not null.
    if (resources.is_object()) {
        view->ParseResponseData(resources);
    }
    return view;
}

std::shared_ptr<ResponseObjectHandler> ResponseObjectHandler::FromCache(
    const std::vector<std::shared_ptr<ServerObjectDocument>>& hits,
    const std::vector<std::shared_ptr<ServerObjectDocument>>& helperObjects, ServerCache* cache,
    std::int64_t createdOnTime) {
    auto view = std::make_shared<ResponseObjectHandler>(cache);
    view->m_creationTime = createdOnTime;
    view->BuildFromCache(hits, helperObjects);
    return view;
}

void ResponseObjectHandler::ParseResponseData(const JsonTree& raw) {
    // Kept in a local for the whole parse, since the pointers and references below point into it.
    const JsonTree resources = Normalised(raw);
    m_creationKey = std::string(engine::TryGetString(resources, "creation_key").value_or(""));

    static const JsonTree empty = JsonTree::object();
    const JsonTree* found = engine::FindMember(resources, "hits");
    const JsonTree& hits = found ? *found : empty;
    std::vector<std::string> order;
    // A listed order decides which hits are read: an entry in "hits" that the list does not name
    // is left out. Without a list, every key of "hits" is taken.
    if (const JsonTree* listed = engine::FindMember(resources, "order");
        listed && listed->is_array()) {
        for (const JsonTree& id : *listed) {
            if (id.is_string()) {
                order.push_back(id.get<std::string>());
            }
        }
    } else if (hits.is_object()) {
        for (const auto& [id, entry] : hits.items()) {
            order.push_back(id);
        }
    }
    for (const std::string& id : order) {
        // The id takes its place before its object is checked. With order ["a", "b"] and no table
        // for "b", index 1 still exists and GetHitFromIndex(1) returns null, so the positions
        // match the reply.
        m_order.push_back(id);
        const JsonTree* table = engine::FindMember(hits, id);
        if (!table || !table->is_object()) {
            continue;
        }
        // An id becomes a hit only when the factory made an object for it.
        if (std::shared_ptr<ServerObjectDocument> object =
                Requests::ServerObjectFactory::CreateFromTable(*table)) {
            AddId(m_hitObjectIDs, id);
            m_cacheFallback[id] = Store(id, std::move(object));
        }
    }

    if (const JsonTree* helpers = engine::FindMember(resources, "helper_objects");
        helpers && helpers->is_object()) {
        for (const auto& [key, value] : helpers->items()) {
            if (!value.is_object()) {
                continue;
            }
            // The copy allows the settings entry to be given its type and id before the factory
            // reads it; the parsed resources are const.
            JsonTree table = value;
            if (key == "settings") {
                table["object_type"] = "game";
                table["object_id"] = "settings";
            }
            if (std::shared_ptr<ServerObjectDocument> object =
                    Requests::ServerObjectFactory::CreateFromTable(table)) {
                AddId(m_helperObjectIDs, key);
                m_cacheFallback[key] = Store(key, std::move(object));
            }
        }
    }

    if (const JsonTree* extra = engine::FindMember(resources, "extra_data")) {
        // A key in the extra data replaces the one read from the top level.
        if (const std::optional<std::string_view> key =
                engine::TryGetString(*extra, "creation_key")) {
            m_creationKey = std::string(*key);
        }
        // By now the hits and helpers of this reply have been stored.
        Events::ServerEvents::SendExtraDataEvent(*extra);
    }
}

void ResponseObjectHandler::BuildFromCache(
    const std::vector<std::shared_ptr<ServerObjectDocument>>& hits,
    const std::vector<std::shared_ptr<ServerObjectDocument>>& helperObjects) {
    // Only the ids are taken from the documents, which must not be null. The items come from the
    // cache, so an id it does not hold gets a null entry and resolves to null.
    for (const std::shared_ptr<ServerObjectDocument>& hit : hits) {
        const std::string id = hit->GetObjectID();
        m_order.push_back(id);
        AddId(m_hitObjectIDs, id);
        m_cacheFallback[id] = CachedItem(id);
    }
    for (const std::shared_ptr<ServerObjectDocument>& helper : helperObjects) {
        const std::string id = helper->GetObjectID();
        AddId(m_helperObjectIDs, id);
        m_cacheFallback[id] = CachedItem(id);
    }
}

std::shared_ptr<CacheItem> ResponseObjectHandler::CachedItem(const std::string& id) const {
    return m_cache ? m_cache->GetObject(id) : nullptr;
}

std::shared_ptr<CacheItem> ResponseObjectHandler::Store(
    const std::string& id, std::shared_ptr<ServerObjectDocument> object) {
    if (m_cache) {
        // The item returned by the cache is kept, not the parsed document, so the view shares that
        // item with the cache.
        return m_cache->SetObject(id, std::move(object));
    }
    // Without a cache the item belongs to this view, and m_cacheFallback is the one place to find
    // it.
    auto item = std::make_shared<CacheItem>();
    item->objectData = std::move(object);
    return item;
}

// Asking the cache first lets an old view show a document that was replaced since. The fallback
// serves ids the cache no longer has. A cached item without a document gives null and does not
// lead to the fallback. Populate runs before each document is handed out.
std::shared_ptr<ServerObjectDocument> ResponseObjectHandler::Resolve(const std::string& id) const {
    std::shared_ptr<CacheItem> item = CachedItem(id);
    if (!item) {
        const auto fallback = m_cacheFallback.find(id);
        item = fallback != m_cacheFallback.end() ? fallback->second : nullptr;
    }
    if (!item || !item->objectData) {
        return nullptr;
    }
    item->objectData->Populate();
    return item->objectData;
}

std::shared_ptr<ServerObjectDocument> ResponseObjectHandler::GetHit(const std::string& key) const {
    // An id known only as a helper gives null here, even when the cache holds it.
    return HasId(m_hitObjectIDs, key) ? Resolve(key) : nullptr;
}

std::shared_ptr<ServerObjectDocument> ResponseObjectHandler::GetHitFromIndex(int index) const {
    if (index < 0 || index >= static_cast<int>(m_order.size())) {
        return nullptr;
    }
    return GetHit(m_order[static_cast<std::size_t>(index)]);
}

std::shared_ptr<ServerObjectDocument> ResponseObjectHandler::GetHelperObject(
    const std::string& key) const {
    return HasId(m_helperObjectIDs, key) ? Resolve(key) : nullptr;
}

// Reads the view's own item for hits and helpers alike, without asking the cache and without
// calling Populate.
std::shared_ptr<ServerObjectDocument> ResponseObjectHandler::GetCacheFallbackObject(
    const std::string& key) const {
    const auto fallback = m_cacheFallback.find(key);
    return fallback != m_cacheFallback.end() && fallback->second ? fallback->second->objectData
                                                                 : nullptr;
}

void ResponseObjectHandler::SetWriteToDisk(bool writeToDisk) {
    m_writeToDisk = writeToDisk;
    // Sets the same item flag as SetImportant, so the later of the two calls decides.
    SetObjectsAsImportant(writeToDisk);
}

void ResponseObjectHandler::SetImportant(bool important) {
    m_important = important;
    SetObjectsAsImportant(important);
}

void ResponseObjectHandler::SetObjectsAsImportant(bool important) {
    for (const std::vector<std::string>* ids : {&m_hitObjectIDs, &m_helperObjectIDs}) {
        for (const std::string& id : *ids) {
            // Items held only by the fallback map are left as they are.
            if (std::shared_ptr<CacheItem> item = CachedItem(id)) {
                item->isImportant = important;
            }
        }
    }
}

// Data goes from the cache into the fallback map. An id the cache has dropped keeps its old item,
// so the view can still resolve it.
void ResponseObjectHandler::UpdateFromCacheFallback() {
    for (const std::vector<std::string>* ids : {&m_hitObjectIDs, &m_helperObjectIDs}) {
        for (const std::string& id : *ids) {
            if (std::shared_ptr<CacheItem> item = CachedItem(id)) {
                m_cacheFallback[id] = std::move(item);
            }
        }
    }
}

// The reverse of UpdateFromCacheFallback: puts the view's own documents into the cache, each
// marked for disk first.
void ResponseObjectHandler::StuffCache() {
    if (!m_cache) {
        return;
    }
    for (auto& [id, item] : m_cacheFallback) {
        if (item && item->objectData) {
            item->objectData->SetWriteToDisk();
            // The entry takes the item the cache returns, so view and cache share it from here on.
            item = m_cache->SetObject(id, item->objectData);
        }
    }
}

void ResponseObjectHandler::PrepareForSerialize() {
    for (const std::vector<std::string>* ids : {&m_hitObjectIDs, &m_helperObjectIDs}) {
        for (const std::string& id : *ids) {
            // Marks the documents the cache holds now; those found only in the fallback map are
            // not marked.
            if (std::shared_ptr<CacheItem> item = CachedItem(id); item && item->objectData) {
                item->objectData->SetWriteToDisk();
            }
        }
    }
}

// Connects a restored view to its cache and rebuilds the fallback map from the ids. A hit the
// cache lacks gets no entry and a helper gets a null one; both resolve to null.
void ResponseObjectHandler::HandlePostDeserialize(ServerCache* cache) {
    m_cache = cache;
    m_cacheFallback.clear();
    for (const std::string& id : m_hitObjectIDs) {
        if (std::shared_ptr<CacheItem> item = CachedItem(id)) {
            m_cacheFallback[id] = std::move(item);
        }
    }
    for (const std::string& id : m_helperObjectIDs) {
        m_cacheFallback[id] = CachedItem(id);
    }
}

// Holds ids, not documents, so the documents have to be found in a cache after loading.
ResponseObjectHandler::Stored ResponseObjectHandler::ToStored() const {
    return Stored{m_creationTime, m_creationKey, m_order, m_hitObjectIDs, m_helperObjectIDs};
}

// Duplicate hit and helper ids are dropped by AddId, while the order is taken unchanged. The
// fallback map is not touched; HandlePostDeserialize fills it.
void ResponseObjectHandler::FromStored(Stored stored) {
    m_creationTime = stored.creationTime;
    m_creationKey = std::move(stored.creationKey);
    m_order = std::move(stored.order);
    m_hitObjectIDs.clear();
    m_helperObjectIDs.clear();
    for (const std::string& id : stored.hitIDs) {
        AddId(m_hitObjectIDs, id);
    }
    for (const std::string& id : stored.helperIDs) {
        AddId(m_helperObjectIDs, id);
    }
}

JsonTree ResponseObjectHandler::GenerateHashTable() {
    // Done first, so that the documents behind the written ids are marked for disk too.
    PrepareForSerialize();
    return JsonTree{{"creation_time", m_creationTime},
                    {"creation_key", m_creationKey},
                    {"order", m_order},
                    {"hit_ids", m_hitObjectIDs},
                    {"helper_object_ids", m_helperObjectIDs}};
}

void ResponseObjectHandler::LoadFromHashtable(const JsonTree& table) {
    // A missing or mistyped list gives no ids, and entries that are not text are skipped.
    const auto texts = [&table](const char* key) {
        std::vector<std::string> ids;
        if (const JsonTree* list = engine::FindMember(table, key); list && list->is_array()) {
            for (const JsonTree& id : *list) {
                if (id.is_string()) {
                    ids.push_back(id.get<std::string>());
                }
            }
        }
        return ids;
    };
    Stored stored;
    stored.creationTime = engine::TryGetInt64(table, "creation_time").value_or(0);
    stored.creationKey = std::string(engine::TryGetString(table, "creation_key").value_or(""));
    stored.order = texts("order");
    stored.hitIDs = texts("hit_ids");
    stored.helperIDs = texts("helper_object_ids");
    FromStored(std::move(stored));
    for (const std::vector<std::string>* ids : {&m_hitObjectIDs, &m_helperObjectIDs}) {
        for (const std::string& id : *ids) {
            // Uses the cache the view has at this point; with none, the entries are null until
            // HandlePostDeserialize runs.
            m_cacheFallback[id] = CachedItem(id);
        }
    }
}

void ResponseObjectHandler::SearchCache(
    const CacheSearchCriteria* hitCacheSearch,
    const std::vector<std::shared_ptr<CacheSearchCriteria>>& helperCacheSearch) {
    // Without a hit search the helper searches do not run either.
    if (!hitCacheSearch || !m_cache) {
        return;
    }
    std::vector<std::shared_ptr<ServerObjectDocument>> found =
        m_cache->SearchCache(*hitCacheSearch);
    // If the search finds a, b, c and c is already a hit, the reversed walk places b, a in front
    // of the present order and c keeps its position.
    std::reverse(found.begin(), found.end());
    std::vector<std::string> placedFirst;
    for (const std::shared_ptr<ServerObjectDocument>& document : found) {
        const std::string id = document->GetObjectID();
        std::shared_ptr<CacheItem> item = CachedItem(id);
        if (HasId(m_hitObjectIDs, id) || !item) {
            continue;
        }
        AddId(m_hitObjectIDs, id);
        m_cacheFallback[id] = std::move(item);
        placedFirst.push_back(id);
    }
    // Inserted as one block, since adding ids to the front one by one would turn their order round
    // again.
    m_order.insert(m_order.begin(), placedFirst.begin(), placedFirst.end());
    for (const std::shared_ptr<CacheSearchCriteria>& search : helperCacheSearch) {
        if (!search) {
            continue;
        }
        for (const std::shared_ptr<ServerObjectDocument>& document :
             m_cache->SearchCache(*search)) {
            const std::string id = document->GetObjectID();
            // Helpers have no position, so they are listed without touching m_order.
            AddId(m_helperObjectIDs, id);
            m_cacheFallback[id] = CachedItem(id);
        }
    }
    CheckForRemovedObjects();
}

void ResponseObjectHandler::CheckForRemovedObjects() {
    std::vector<std::string> kept;
    for (const std::string& id : m_order) {
        const std::shared_ptr<ServerObjectDocument> fallback = GetCacheFallbackObject(id);
        // An entry counts as removed when its own item holds a temporary document that the cache
        // no longer has. Other documents stay, as the fallback can still supply them.
        const bool removed = fallback && fallback->isTempObject && !CachedItem(id);
        if (!removed) {
            kept.push_back(id);
        }
    }
    if (kept.size() != m_hitObjectIDs.size()) {
        m_order = std::move(kept);
    }
}

void ResponseObjectHandler::RemoveDeletedHits() {
    // Runs backwards so that erasing does not shift the positions still to be visited: in [a, b,
    // c] with b deleted, c is checked, b erased, then a checked. An empty order ends the loop at
    // once.
    for (std::size_t i = m_order.size(); i-- > 0;) {
        const std::shared_ptr<ServerObjectDocument> hit = GetHit(m_order[i]);
        if (hit && hit->deletedOn != 0) {
            // Must come before the next line, which removes the very text that is compared here.
            std::erase(m_hitObjectIDs, m_order[i]);
            m_order.erase(m_order.begin() + static_cast<std::ptrdiff_t>(i));
        }
    }
}

std::string ResponseObjectHandler::ToString() const {
    return "ResponseObjectHandler\n creation time: " + std::to_string(m_creationTime) +
           "\n hit ids: " + std::to_string(m_hitObjectIDs.size()) +
           "\n helper ids: " + std::to_string(m_helperObjectIDs.size());
}

// Keeps the lists free of duplicates and in the order the ids were first added.
void ResponseObjectHandler::AddId(std::vector<std::string>& ids, const std::string& id) {
    if (!HasId(ids, id)) {
        ids.push_back(id);
    }
}

bool ResponseObjectHandler::HasId(const std::vector<std::string>& ids, const std::string& id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace QvServer::Server
