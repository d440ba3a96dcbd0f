#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <type_traits>

#include "server/objects/ServerObjectDocument.h"

namespace QvServer::Server {

// One document in the server cache.
struct CacheItem {
    std::shared_ptr<Requests::ServerObjectDocument> objectData;
    bool isImportant = false;
    // Device epoch ms when the item was stored.
    std::int64_t createdTime = 0;
};

// A search of the cached documents: those of a class (or derived from it) whose full table holds
// every listed text under its key.
struct CacheSearchCriteria {
    std::function<bool(const Requests::ServerObjectDocument&)> type;
    std::map<std::string, std::string> fieldData;
    // The results join the hits of a reply to the request too.
    bool includeInServerResponse = false;

    template <class T>
    static CacheSearchCriteria Of() {
        static_assert(std::is_base_of_v<Requests::ServerObjectDocument, T>);
        CacheSearchCriteria criteria;
        criteria.type = [](const Requests::ServerObjectDocument& document) {
            return dynamic_cast<const T*>(&document) != nullptr;
        };
        return criteria;
    }
};

}  // namespace QvServer::Server
