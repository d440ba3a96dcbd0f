#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/JsonTree.h"
#include "server/cache/CacheItem.h"

namespace QvServer::Server {

class ServerCache;

// The view of one reply's objects, or of an answer made from the cache, as every finished and
// cache callback receives it: the hit ids in order and the helper ids, with the objects in the
// server cache and a fall-back table of the items the view was built from. Without a cache the
// objects live in the fall-back table alone. Main thread only.
class ResponseObjectHandler {
public:
    // An empty view (to be filled by LoadFromHashtable or a deserialised record).
    explicit ResponseObjectHandler(ServerCache* cache = nullptr) : m_cache(cache) {}

    // The view of a success reply's resources, created at `creationTime` (epoch ms on the
    // server's clock); every object goes into the cache by its replacement rule, and extra data
    // is announced (ServerEvents::ExtraData).
    static std::shared_ptr<ResponseObjectHandler> FromResources(const engine::JsonTree& resources,
                                                                ServerCache* cache,
                                                                std::int64_t creationTime);
    // A view of cached documents.
    static std::shared_ptr<ResponseObjectHandler> FromCache(
        const std::vector<std::shared_ptr<Requests::ServerObjectDocument>>& hits,
        const std::vector<std::shared_ptr<Requests::ServerObjectDocument>>& helperObjects,
        ServerCache* cache, std::int64_t createdOnTime);

    // Null unless `key` is a hit id: the cache's object, else the fall-back item's. Parsed on
    // first access.
    std::shared_ptr<Requests::ServerObjectDocument> GetHit(const std::string& key) const;
    template <class T>
    std::shared_ptr<T> GetHit(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(GetHit(key));
    }
    // Null outside the order.
    std::shared_ptr<Requests::ServerObjectDocument> GetHitFromIndex(int index) const;
    template <class T>
    std::shared_ptr<T> GetHitFromIndex(int index) const {
        return std::dynamic_pointer_cast<T>(GetHitFromIndex(index));
    }
    std::shared_ptr<Requests::ServerObjectDocument> GetHelperObject(const std::string& key) const;
    template <class T>
    std::shared_ptr<T> GetHelperObject(const std::string& key) const {
        return std::dynamic_pointer_cast<T>(GetHelperObject(key));
    }
    // The first helper, in the helpers' order, that is a T (or derived from T).
    template <class T>
    std::shared_ptr<T> GetHelperObject() const {
        for (const std::string& id : m_helperObjectIDs) {
            if (auto helper = std::dynamic_pointer_cast<T>(GetHelperObject(id))) {
                return helper;
            }
        }
        return nullptr;
    }
    // Every helper that is a T (or derived from T).
    template <class T>
    std::vector<std::shared_ptr<T>> GetHelperObjects() const {
        std::vector<std::shared_ptr<T>> helpers;
        for (const std::string& id : m_helperObjectIDs) {
            if (auto helper = std::dynamic_pointer_cast<T>(GetHelperObject(id))) {
                helpers.push_back(std::move(helper));
            }
        }
        return helpers;
    }
    // Id to helper for every helper of exactly class T (derived classes left out).
    template <class T>
    std::map<std::string, std::shared_ptr<T>> GetHelperObjectsDictionary() const {
        std::map<std::string, std::shared_ptr<T>> helpers;
        for (const std::string& id : m_helperObjectIDs) {
            std::shared_ptr<Requests::ServerObjectDocument> helper = GetHelperObject(id);
            if (helper && typeid(*helper) == typeid(T)) {
                helpers[id] = std::static_pointer_cast<T>(helper);
            }
        }
        return helpers;
    }
    std::shared_ptr<Requests::ServerObjectDocument> GetCacheFallbackObject(
        const std::string& key) const;

    // The hit ids in the reply's order, ids whose object could not be made included.
    const std::vector<std::string>& GetOrder() const { return m_order; }
    int GetNumHits() const { return static_cast<int>(m_order.size()); }
    int GetNumHitIDs() const { return static_cast<int>(m_hitObjectIDs.size()); }
    // The first id of the order; empty when the order is.
    std::string GetObjectId() const { return m_order.empty() ? std::string() : m_order.front(); }
    // The reply's creation key; empty when it had none.
    const std::string& GetCreationKey() const { return m_creationKey; }
    // Epoch ms on the server's clock.
    std::int64_t GetCreationTime() const { return m_creationTime; }
    const std::vector<std::string>& GetHitIDs() const { return m_hitObjectIDs; }
    const std::vector<std::string>& GetHelperIDs() const { return m_helperObjectIDs; }

    // Id of an object the request replaced.
    const std::string& DeletedDependantObjectID() const { return m_deletedDependantObjectID; }
    void SetDeletedDependantObjectID(std::string id) { m_deletedDependantObjectID = std::move(id); }

    // Marks the view for the cache file, and its objects important or not.
    void SetWriteToDisk(bool writeToDisk);
    bool ShouldWriteToDisk() const { return m_writeToDisk; }
    void SetImportant(bool important);
    bool IsImportant() const { return m_important; }
    // The importance of every hit and helper the cache holds.
    void SetObjectsAsImportant(bool important);

    // Cache support. The fall-back table takes the cache's current items.
    void UpdateFromCacheFallback();
    // Every fall-back object is marked for the file and stored again in the cache.
    void StuffCache();
    // Marks every cached hit and helper for the file.
    void PrepareForSerialize();
    // Takes the cache and rebuilds the fall-back table from it (after a read from the file).
    void HandlePostDeserialize(ServerCache* cache);
    // The cache file's JSON form: "creation_time", "creation_key", "order", "hit_ids",
    // "helper_object_ids".
    engine::JsonTree GenerateHashTable();
    void LoadFromHashtable(const engine::JsonTree& table);
    // The cache's search results join the hits (placed first) and the helpers.
    void SearchCache(const CacheSearchCriteria* hitCacheSearch,
                     const std::vector<std::shared_ptr<CacheSearchCriteria>>& helperCacheSearch);
    // Drops the order's temporary documents the cache no longer holds.
    void CheckForRemovedObjects();
    // Drops hits that are documents marked deleted.
    void RemoveDeletedHits();
    std::string ToString() const;

    // For the cache file: the stored fields and their restoration.
    struct Stored {
        std::int64_t creationTime = 0;
        std::string creationKey;
        std::vector<std::string> order;
        std::vector<std::string> hitIDs;
        std::vector<std::string> helperIDs;
    };
    Stored ToStored() const;
    void FromStored(Stored stored);

private:
    void ParseResponseData(const engine::JsonTree& resources);
    void BuildFromCache(
        const std::vector<std::shared_ptr<Requests::ServerObjectDocument>>& hits,
        const std::vector<std::shared_ptr<Requests::ServerObjectDocument>>& helperObjects);
    // The item the cache holds under the id, or null.
    std::shared_ptr<CacheItem> CachedItem(const std::string& id) const;
    // The object of a new reply entry stored in the cache (or only here without one).
    std::shared_ptr<CacheItem> Store(const std::string& id,
                                     std::shared_ptr<Requests::ServerObjectDocument> object);
    std::shared_ptr<Requests::ServerObjectDocument> Resolve(const std::string& id) const;
    static void AddId(std::vector<std::string>& ids, const std::string& id);
    static bool HasId(const std::vector<std::string>& ids, const std::string& id);

    std::int64_t m_creationTime = 0;
    std::string m_creationKey;
    std::vector<std::string> m_order;
    std::vector<std::string> m_hitObjectIDs;
    std::vector<std::string> m_helperObjectIDs;
    ServerCache* m_cache = nullptr;
    std::string m_deletedDependantObjectID;
    bool m_writeToDisk = false;
    bool m_important = false;
    std::map<std::string, std::shared_ptr<CacheItem>> m_cacheFallback;
};

}  // namespace QvServer::Server
