#include "server/ResponseObjectHandler.h"

#include "engine/codec/JsonRead.h"

namespace QvServer::Server {

std::shared_ptr<ResponseObjectHandler> ResponseObjectHandler::FromResources(
    const engine::JsonTree& resources, std::int64_t creationTime) {
    auto view = std::make_shared<ResponseObjectHandler>();
    view->m_creationTime = creationTime;
    if (const engine::JsonTree* order = engine::FindMember(resources, "order");
        order && order->is_array()) {
        for (const engine::JsonTree& id : *order) {
            if (id.is_string()) {
                view->m_order.push_back(id.get<std::string>());
            }
        }
    }
    std::optional<std::string_view> key = engine::TryGetString(resources, "creation_key");
    if (!key) {
        if (const engine::JsonTree* extra = engine::FindMember(resources, "extra_data")) {
            key = engine::TryGetString(*extra, "creation_key");
        }
    }
    view->m_creationKey = std::string(key.value_or(""));
    return view;
}

}  // namespace QvServer::Server
