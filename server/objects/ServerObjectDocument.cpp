/*
 * Gives documents the five common keys, and the rule for when a fresh copy may replace a cached
 * one. Initialise fills in a document made on the device, using the factory's registry to find its
 * type string.
 */
#include "server/objects/ServerObjectDocument.h"

#include <typeindex>

#include "server/objects/ServerObjectFactory.h"

namespace QvServer::Requests {

void ServerObjectDocument::AddMappings(MappingBuilder<ServerObjectDocument>& m) {
    m.Map("object_id", &ServerObjectDocument::objectID)
        .Map("object_type", &ServerObjectDocument::objectType)
        .Map("deleted_on", &ServerObjectDocument::deletedOn)
        .Map("created_on", &ServerObjectDocument::createdOn)
        .Map("updated_on", &ServerObjectDocument::updatedOn);
}

bool ServerObjectDocument::IsNewer(const ServerObjectBase* cacheData) const {
    const auto* cached = dynamic_cast<const ServerObjectDocument*>(cacheData);
    if (!cached) {
        return true;
    }
    if (cached->DisableOverwriteCache()) {
        return false;
    }
    // Equal stamps count as not newer: 100 against a cached 100 gives false.
    return cached->updatedOn < updatedOn;
}

void ServerObjectDocument::Initialise(const std::string& generatedID) {
    isTempObject = true;
    objectID = generatedID;
    // typeid of *this yields the most derived class; one that was never registered gets an empty
    // type.
    objectType = ServerObjectFactory::GetObjectType(typeid(*this));
}

void ServerObjectDocument::ParseResponePartial(const engine::JsonTree& responseData,
                                               bool initEmptyArrays) {
    // The document table is named outright because GetMappings() would return the derived class's
    // full table.
    ParseResponseForKeys(*this, responseData, ServerObjectMappings::TableOf<ServerObjectDocument>(),
                         initEmptyArrays);
}

}  // namespace QvServer::Requests
