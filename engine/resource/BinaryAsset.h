#pragma once

#include <string>
#include <string_view>

#include "engine/codec/Bytes.h"
#include "engine/object/Object.h"

namespace engine {

// A binary file loaded as it is ("Path.bytes"): its bytes, unchanged.
class BinaryAsset final : public Object {
public:
    static constexpr std::string_view kTypeName = "BinaryAsset";
    BinaryAsset(std::string name, Bytes bytes)
        : m_name(std::move(name)), m_bytes(std::move(bytes)) {}

    std::string_view GetTypeName() const override { return kTypeName; }
    const std::string& GetName() const { return m_name; }
    ByteView GetBytes() const { return m_bytes; }

private:
    std::string m_name;
    Bytes m_bytes;
};

}  // namespace engine
