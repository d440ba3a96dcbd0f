/*
 * Moves data between JSON tables and fields by walking the mapping table of the object's class.
 * ParseResponse keeps the data and parses it at once or only in part; in the second case Populate
 * finishes the work on first need. GenerateHashTable runs the same mappings the other way, and
 * Clone joins the two directions.
 */
#include "server/objects/ServerObjectBase.h"

namespace QvServer::Requests {

bool ServerObjectBase::IsNewer(const ServerObjectBase*) const {
    return true;
}

void ServerObjectBase::Initialise(const std::string&) {}

void ServerObjectBase::ParseResponePartial(const engine::JsonTree&, bool) {}

std::string ServerObjectBase::GetObjectID() const {
    return {};
}

std::vector<std::string> ServerObjectBase::GetCacheDependecies() {
    Populate();
    return {};
}

void ServerObjectBase::ParseResponse(engine::JsonTree responseData, bool populateNow) {
    m_responseData = std::move(responseData);
    if (populateNow) {
        ParseResponseInternal(m_responseData, false);
        m_populated = true;
    } else {
        ParseResponePartial(m_responseData, false);
    }
}

void ServerObjectBase::ParseResponseInternal(const engine::JsonTree& responseData,
                                             bool initEmptyArrays) {
    ParseResponseForKeys(*this, responseData, GetMappings(), initEmptyArrays);
}

void ServerObjectBase::ParseResponseForKeys(ServerObjectBase& object,
                                            const engine::JsonTree& responseData,
                                            const MappingTable& keys, bool initEmptyArrays) {
    if (!responseData.is_object()) {
        return;
    }
    // The loop walks the registered keys, not the data's, so server keys without a mapping are
    // ignored.
    for (const auto& [key, mapping] : keys.Entries()) {
        const auto found = responseData.find(key);
        // Missing and null count the same: {"updated_on": null} leaves the field at its current
        // value.
        if (found == responseData.end() || found->is_null()) {
            continue;
        }
        mapping.parse(object, *found, initEmptyArrays);
    }
}

void ServerObjectBase::Populate() {
    if (!m_populated && m_responseData.is_object()) {
        ParseResponseInternal(m_responseData, false);
        m_populated = true;
    }
}

engine::JsonTree ServerObjectBase::GenerateHashTable(bool onlyUploadableFields) {
    // An object parsed only in part would otherwise write defaults for the keys it has not read
    // yet.
    Populate();
    engine::JsonTree table = engine::JsonTree::object();
    for (const auto& [key, mapping] : GetMappings().Entries()) {
        if (onlyUploadableFields && !mapping.uploadable) {
            continue;
        }
        table[key] = mapping.write(*this, onlyUploadableFields);
    }
    return table;
}

void ServerObjectBase::Clone(ServerObjectBase& serverObject) {
    // Passing true lets an empty list in the other object replace a filled one here. Copying by
    // way of a table also means that nested objects are not shared between the two.
    ParseResponseInternal(serverObject.GenerateHashTable(false), true);
}

}  // namespace QvServer::Requests
