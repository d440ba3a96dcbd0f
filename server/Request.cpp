/*
 * Converts the signed part of a request to JSON and back.
 */
#include "server/Request.h"

#include "engine/codec/JsonRead.h"
#include "engine/time/WallClock.h"

namespace QvServer::Server {

RequestData::RequestData() : time(engine::WallClock::NowMilliseconds()) {}

// argsString is not part of this form, so FromHashtable leaves it empty.
engine::JsonTree RequestData::ToJson() const {
    engine::JsonTree json = engine::JsonTree::object();
    json["args"] = args;
    json["time"] = time;
    json["uri"] = uri;
    return json;
}

RequestData RequestData::FromHashtable(const engine::JsonTree& table) {
    RequestData data;
    if (const engine::JsonTree* args = engine::FindMember(table, "args");
        args && args->is_object()) {
        data.args = *args;
    }
    // The constructor has already stamped the present time, which stays when the table has none.
    data.time = engine::TryGetInt64(table, "time").value_or(data.time);
    data.uri = std::string(engine::TryGetString(table, "uri").value_or(""));
    return data;
}

}  // namespace QvServer::Server
