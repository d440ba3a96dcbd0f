#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/codec/JsonTree.h"

namespace QvServer::Requests {

class ServerObjectBase;

// One server key of a class: how it fills its field and whether it is written when only uploadable
// fields are wanted. The accessors were made for the field's type when the key was registered.
struct MapObject {
    bool uploadable = false;
    std::function<void(ServerObjectBase& object, const engine::JsonTree& value,
                       bool initEmptyArrays)>
        parse;
    std::function<engine::JsonTree(ServerObjectBase& object, bool onlyUploadableFields)> write;
};

// The table of one server class: its keys in registration order; the first registration of a
// key wins. Filled once per class (ServerObjectMappings::TableOf) and never changed afterwards.
class MappingTable {
public:
    // False, and nothing changes, when the key is registered already.
    bool Add(std::string serverKey, MapObject mapping);
    const MapObject* Find(std::string_view serverKey) const;
    std::vector<std::string> GetKeys() const;
    const std::vector<std::pair<std::string, MapObject>>& Entries() const { return m_entries; }

private:
    std::vector<std::pair<std::string, MapObject>> m_entries;
};

// The tables of every server class, each built from the class's static AddMappings the first
// time the class is used. Any thread (the first use is guarded by the language).
class ServerObjectMappings {
public:
    template <class T>
    static const MappingTable& TableOf();
};

}  // namespace QvServer::Requests
