#pragma once

#include <string>
#include <string_view>

#include "engine/object/Object.h"

namespace engine {

// Declares a data asset's registered dotted type name.
#define ENGINE_DATA_ASSET(Class, DottedName)                  \
public:                                                       \
    static constexpr std::string_view kTypeName = DottedName; \
    std::string_view GetTypeName() const override {           \
        return kTypeName;                                     \
    }                                                         \
                                                              \
private:

// Base of authored data (level lists, tuning parameters): plain fields with a Reflect function,
// loaded from "Path.asset.json" files ({"type": "Game.LevelData", "field": ...}; absent fields
// keep the defaults). Owned by the resource cache; shared through AssetRef or shared_ptr.
class DataAsset : public Object {
public:
    // The file name of the asset, without folder and extension.
    const std::string& GetName() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }

protected:
    DataAsset() = default;

private:
    std::string m_name;
};

}  // namespace engine
