/*
 * Writes the arguments shared by the request options and names the request group of a sender.
 */
#include "server/requests/BaseOptions.h"

namespace QvServer::Requests {

std::int32_t BaseServer::s_instanceId = 0;

void BaseOptions::UpdateArgs(engine::JsonTree& args) const {
    args["limit"] = limit;
    if (sortBy) {
        args["sort_by"] = *sortBy;
    }
    // Negative means unset: the default -1 is left out, while 0 is sent.
    if (hitsSize >= 0) {
        args["hits_size"] = hitsSize;
    }
    if (orderSize >= 0) {
        args["order_size"] = orderSize;
    }
    if (queryText) {
        args["query_text"] = *queryText;
    }
    if (filterBy) {
        args["filter_by"] = *filterBy;
    }
}

// The counter is shared by the sender types, so numbers don't restart per type.
BaseServer::BaseServer(const std::string& typeName)
    : m_requestGroupId(typeName + std::to_string(s_instanceId++)) {}

}  // namespace QvServer::Requests
