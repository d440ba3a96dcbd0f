#pragma once

#include <cstdint>
#include <string>

#include "server/objects/ServerObjectBase.h"

namespace QvServer::Requests {

// Base of every top-level server document: id, object type and time stamps (epoch ms).
class ServerObjectDocument : public ServerObject<ServerObjectDocument> {
public:
    static void AddMappings(MappingBuilder<ServerObjectDocument>& m);

    // True against no cached object or one that is no document; false when the cached
    // document keeps itself (DisableOverwriteCache); else whether this one was updated later.
    bool IsNewer(const ServerObjectBase* cacheData) const override;
    // Marks the document temporary under the id, with its class's registered object type.
    void Initialise(const std::string& generatedID) override;
    // Parses only the five document keys.
    void ParseResponePartial(const engine::JsonTree& responseData, bool initEmptyArrays) override;
    std::string GetObjectID() const override { return objectID; }
    // A class returns true to keep its cached copy against every newer one.
    virtual bool DisableOverwriteCache() const { return false; }

    std::string objectID;
    std::string objectType;
    std::int64_t deletedOn = 0;
    std::int64_t createdOn = 0;
    std::int64_t updatedOn = 0;
    // Made on the device (CreateServerObject), not by the server.
    bool isTempObject = false;
};

}  // namespace QvServer::Requests
