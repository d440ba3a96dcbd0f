#pragma once

#include <memory>
#include <string>
#include <type_traits>

#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/ResourcePath.h"
#include "engine/resource/Resources.h"

namespace engine {

// Fields that hold a loaded resource by shared_ptr (meshes, materials, sprites, fonts, audio
// clips): the JSON form is the resource path, loaded at once through Resources when read
// ("Builtin/Cube" names a built-in of the kind), or null. Resource types that are records
// (materials) also read a JSON object as a value of the field's own:
//   "m_material": {"m_color": "#D04030"}
// Written as the path the resource came from, else (records) as its fields, else null.
// Include this header where such a field is reflected. Main thread.
template <class T>
struct Codec<std::shared_ptr<T>> {
    using Resource = std::remove_const_t<T>;
    static constexpr bool kInline = HasReflect<Resource> && !std::is_base_of_v<Object, Resource>;
    static constexpr ValueKind kKind = ValueKind::AssetRef;

    static bool Read(const JsonTree& json, std::shared_ptr<T>& value, ReadContext& context) {
        if (json.is_null()) {
            value.reset();
            return true;
        }
        if (json.is_string()) {
            return ReadPath(json.get_ref<const std::string&>(), value, context);
        }
        if constexpr (kInline) {
            if (json.is_object()) {
                auto made = std::make_shared<Resource>();
                if (!TypeOf<Resource>().ReadFields(json, made.get(), context)) {
                    return false;
                }
                value = std::move(made);
                return true;
            }
        }
        return context.Fail(std::string("expected a resource path") +
                            (kInline ? ", an object of fields" : "") + " or null, got " +
                            detail::DescribeJson(json));
    }

    static JsonTree Write(const std::shared_ptr<T>& value) {
        if (!value) {
            return nullptr;
        }
        std::string path = Resources::FindPath(typeid(ResourceKindOf<Resource>), value.get());
        if (!path.empty()) {
            return path;
        }
        if constexpr (kInline) {
            return TypeOf<Resource>().WriteFields(value.get());
        } else {
            return nullptr;
        }
    }

private:
    static bool ReadPath(const std::string& path, std::shared_ptr<T>& value, ReadContext& context) {
        if (!IsSafeResourcePath(path)) {
            return context.Fail("resource path \"" + path + "\" is not allowed");
        }
        Result<std::shared_ptr<Resource>> loaded = Resources::TryLoad<Resource>(path);
        if (!loaded) {
            return context.Fail(loaded.ErrorText());
        }
        value = std::move(loaded.Value());
        return true;
    }
};

}  // namespace engine
