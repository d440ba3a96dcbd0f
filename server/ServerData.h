#pragma once

#include <memory>
#include <string_view>

#include "engine/reflect/JsonConvert.h"

namespace QvServer {

// A plain record parsed from a JSON text by the engine's converter for plain records. The base
// has no fields; a derived record declares its fields with a Reflect function and overrides
// CreateFromJSON with ParseRecord<Derived>.
class ServerData {
public:
    virtual ~ServerData() = default;

    static void Reflect(engine::TypeBuilder<ServerData>&) {}

    // A new record of this class filled from the text; null when the text is no JSON object or
    // a value does not fit its field.
    virtual std::shared_ptr<ServerData> CreateFromJSON(std::string_view jsonString) const {
        return ParseRecord<ServerData>(jsonString);
    }

protected:
    template <class T>
    static std::shared_ptr<ServerData> ParseRecord(std::string_view jsonString) {
        engine::Result<engine::JsonTree> json = engine::ParseContentJson(jsonString);
        if (!json || !json->is_object()) {
            return nullptr;
        }
        engine::Result<T> record = engine::FromJsonTree<T>(*json);
        return record ? std::make_shared<T>(std::move(*record)) : nullptr;
    }
};

}  // namespace QvServer
