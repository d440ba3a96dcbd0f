#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/codec/JsonTree.h"
#include "server/objects/ServerObjectMappings.h"

namespace QvServer::Server {
struct QueueItem;
}

namespace QvServer::Requests {

// Base of every object the game server returns. Each class declares once which server key fills
// which of its fields (a static AddMappings, see ServerObject below); parsing a decoded table and
// writing the object back into one both walk that table. Main thread only.
class ServerObjectBase {
public:
    virtual ~ServerObjectBase() = default;

    // Whether this object may replace `cacheData` in the cache.
    virtual bool IsNewer(const ServerObjectBase* cacheData) const;
    virtual void Initialise(const std::string& objectID);
    // A parse of only some keys (none here), for objects kept unparsed until used.
    virtual void ParseResponePartial(const engine::JsonTree& responseData, bool initEmptyArrays);
    // Empty when the object has no id.
    virtual std::string GetObjectID() const;
    // Ids of other cached objects a cache answer must carry along; parses the object first.
    virtual std::vector<std::string> GetCacheDependecies();
    // The table of the object's own (most derived) class.
    virtual const MappingTable& GetMappings() const = 0;

    // Keeps the data; with populateNow parses every key, else only the partial keys.
    void ParseResponse(engine::JsonTree responseData, bool populateNow);
    // Parses every key of the class's table from the data (the kept data is not changed).
    void ParseResponseInternal(const engine::JsonTree& responseData, bool initEmptyArrays);
    // Parses the kept data once, when there is some and it was not parsed yet.
    void Populate();
    // The fields as a table, by the class's keys in registration order.
    engine::JsonTree GenerateHashTable(bool onlyUploadableFields);
    // Parses this object from the other's full table, empty lists included.
    void Clone(ServerObjectBase& serverObject);

    const engine::JsonTree& GetResponseData() const { return m_responseData; }
    bool IsPopulated() const { return m_populated; }
    void SetPopulated(bool populated) { m_populated = populated; }
    void SetWriteToDisk(bool writeToDisk = true) { m_writeToDisk = writeToDisk; }
    bool ShouldWriteToDisk() const { return m_writeToDisk; }
    // The queue entry whose request this object waits on; held weakly.
    std::shared_ptr<Server::QueueItem> QueueItemDependancy() const {
        return m_dependantQueueItem.lock();
    }
    void SetQueueItemDependancy(const std::shared_ptr<Server::QueueItem>& item) {
        m_dependantQueueItem = item;
    }

protected:
    ServerObjectBase() = default;
    ServerObjectBase(const ServerObjectBase&) = default;
    ServerObjectBase& operator=(const ServerObjectBase&) = default;

    static void ParseResponseForKeys(ServerObjectBase& object, const engine::JsonTree& responseData,
                                     const MappingTable& keys, bool initEmptyArrays);

private:
    engine::JsonTree m_responseData;
    std::weak_ptr<Server::QueueItem> m_dependantQueueItem;
    bool m_populated = false;
    bool m_writeToDisk = false;
};

// Registers the server keys of Self inside `static void AddMappings(MappingBuilder<Self>& m)`:
//   m.Base<ServerObjectDocument>().Map("consents", &GDPRConsentRecord::consents);
// Fields may be bool, 32/64-bit integers, float, std::string, engine::JsonTree (any value),
// std::shared_ptr of a server class, std::vector and std::map<std::string, ...> of these, nested
// as deep as needed.
template <class Self>
class MappingBuilder {
public:
    explicit MappingBuilder(MappingTable& table) : m_table(table) {}

    // Every key of a base class, first.
    template <class B>
    MappingBuilder& Base();

    template <class C, class M>
    MappingBuilder& Map(std::string serverKey, M C::*field, bool uploadable = false);

private:
    MappingTable& m_table;
};

// Base of a server class: its table is filled from Self::AddMappings by the first instance ever
// made, and never again.
template <class Self, class Parent = ServerObjectBase>
class ServerObject : public Parent {
public:
    const MappingTable& GetMappings() const override {
        return ServerObjectMappings::TableOf<Self>();
    }

protected:
    ServerObject() { ServerObjectMappings::TableOf<Self>(); }
};

}  // namespace QvServer::Requests

#include "server/objects/ServerFieldOps.h"
