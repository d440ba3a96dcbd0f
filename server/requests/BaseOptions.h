#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/codec/JsonTree.h"

namespace QvServer::Requests {

// The options every request builder starts from; derived options write their own arguments
// after these.
class BaseOptions {
public:
    virtual ~BaseOptions() = default;

    // Writes, in order: "limit"; "sort_by" when set; "hits_size" and "order_size" when >= 0;
    // "query_text" and "filter_by" when set.
    virtual void UpdateArgs(engine::JsonTree& args) const;

    std::int32_t limit = 1000;
    std::int32_t hitsSize = -1;
    std::int32_t orderSize = -1;
    std::optional<std::string> sortBy = "new";
    std::optional<std::string> filterBy;
    std::optional<std::string> queryText;
    std::int32_t cacheTimeOut = 0;  // ms
    std::optional<std::string> requestGroupId;
    bool ditchRequestIfCanceled = false;
};

// The base of the request senders: each gets a request group of its type name and a number
// counted from 0 in the order the senders are made. Main thread only.
class BaseServer {
public:
    // `typeName`: namespace and class, dot-separated ("QvServer.Requests.AdsServer").
    explicit BaseServer(const std::string& typeName);
    virtual ~BaseServer() = default;

    const std::string& GetRequestGroup() const { return m_requestGroupId; }
    // Nothing to cancel: requests are never withdrawn.
    void CancelRequests() {}

protected:
    std::string m_requestGroupId;

private:
    static std::int32_t s_instanceId;
};

}  // namespace QvServer::Requests
