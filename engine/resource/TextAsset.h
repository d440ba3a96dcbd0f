#pragma once

#include <string>
#include <string_view>

#include "engine/object/Object.h"

namespace engine {

// A text or binary file loaded as it is ("Path.txt", ".json", ".bytes" or ".csv").
class TextAsset final : public Object {
public:
    static constexpr std::string_view kTypeName = "TextAsset";
    TextAsset(std::string name, std::string bytes)
        : m_name(std::move(name)), m_bytes(std::move(bytes)) {}

    std::string_view GetTypeName() const override { return kTypeName; }
    const std::string& GetName() const { return m_name; }
    // The file's bytes; as text, UTF-8.
    const std::string& GetText() const { return m_bytes; }

private:
    std::string m_name;
    std::string m_bytes;
};

}  // namespace engine
