#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>

#include "server/objects/ServerObjectDocument.h"

namespace QvServer::Requests {

// The registry from the server's object-type strings to document classes: the first
// registration of a string wins. Filled at server start, before the cache is read, and never
// cleared. Only registered classes are ever made from a type string. Main thread only.
class ServerObjectFactory {
public:
    using Maker = std::function<std::shared_ptr<ServerObjectDocument>()>;

    // False, and nothing changes, when the string is registered already. Makes one T, so that
    // its table exists before any parse.
    template <class T>
    static bool RegisterType(std::string objectType) {
        static_assert(std::is_base_of_v<ServerObjectDocument, T>);
        if (!Register(std::move(objectType), typeid(T), [] { return std::make_shared<T>(); })) {
            return false;
        }
        T probe;
        static_cast<void>(probe);
        return true;
    }

    // A new document of the string's class; null for an empty or unregistered string.
    static std::shared_ptr<ServerObjectDocument> CreateInstance(std::string_view objectType);
    // A new document of the class the table's "object_type" names, parsed from the table and
    // populated; null when that type is not registered.
    static std::shared_ptr<ServerObjectDocument> CreateFromTable(const engine::JsonTree& table);
    static bool IsRegistered(std::string_view objectType);
    // The first string registered for exactly this class; empty when there is none.
    static std::string GetObjectType(std::type_index documentClass);

private:
    static bool Register(std::string objectType, std::type_index documentClass, Maker maker);
};

}  // namespace QvServer::Requests
