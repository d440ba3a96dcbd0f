#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/codec/JsonTree.h"

namespace QvServer::Server {

// The view of one reply's objects, or of an answer made from the cache, as every finished and
// cache callback receives it. Main thread only.
class ResponseObjectHandler {
public:
    ResponseObjectHandler() = default;

    // A view of a success reply's resources ("order", and "creation_key" of the resources or
    // of their "extra_data"), created at `creationTime` (epoch ms on the server's clock).
    static std::shared_ptr<ResponseObjectHandler> FromResources(const engine::JsonTree& resources,
                                                                std::int64_t creationTime);

    std::int64_t GetCreationTime() const { return m_creationTime; }
    // The reply's creation key; empty when it had none.
    const std::string& GetCreationKey() const { return m_creationKey; }
    // The hit ids in the reply's order.
    const std::vector<std::string>& GetOrder() const { return m_order; }

    bool GetWriteToDisk() const { return m_writeToDisk; }
    void SetWriteToDisk(bool writeToDisk) { m_writeToDisk = writeToDisk; }
    bool IsImportant() const { return m_important; }
    void SetImportant(bool important) { m_important = important; }

private:
    std::int64_t m_creationTime = 0;
    std::string m_creationKey;
    std::vector<std::string> m_order;
    bool m_writeToDisk = false;
    bool m_important = false;
};

}  // namespace QvServer::Server
