/*
 * Stores a class's keys in a vector searched from the front, which keeps registration order.
 * Because Add refuses a known key, a class that maps a key again after Base() keeps the base's
 * mapping.
 */
#include "server/objects/ServerObjectMappings.h"

namespace QvServer::Requests {

bool MappingTable::Add(std::string serverKey, MapObject mapping) {
    if (Find(serverKey)) {
        return false;
    }
    m_entries.emplace_back(std::move(serverKey), std::move(mapping));
    return true;
}

// The pointer leads into m_entries and may dangle after a later Add.
const MapObject* MappingTable::Find(std::string_view serverKey) const {
    for (const auto& [key, mapping] : m_entries) {
        if (key == serverKey) {
            return &mapping;
        }
    }
    return nullptr;
}

std::vector<std::string> MappingTable::GetKeys() const {
    std::vector<std::string> keys;
    keys.reserve(m_entries.size());
    for (const auto& [key, mapping] : m_entries) {
        keys.push_back(key);
    }
    return keys;
}

}  // namespace QvServer::Requests
