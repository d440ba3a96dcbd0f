#pragma once

#include <memory>
#include <string>
#include <utility>

#include "engine/reflect/Codecs.h"
#include "engine/resource/ResourcePath.h"
#include "engine/resource/Resources.h"

namespace engine {

// A serialised reference to a resource by path: a template (AssetRef<GameObject>), a data asset,
// a text asset, or any kind added to ResourceKinds (sprites, meshes, materials, audio clips).
// The resource is loaded on first use and then held. JSON form: the path, or null.
// Main thread.
template <class T>
class AssetRef {
public:
    AssetRef() = default;
    explicit AssetRef(std::string path) : m_path(std::move(path)) {}

    const std::string& GetPath() const { return m_path; }
    // The reference names a resource (which may still fail to load).
    bool IsSet() const { return !m_path.empty(); }

    // The resource, loaded through Resources on first use; null when unset or when it fails
    // (the error is logged once per failed attempt).
    T* Get() const { return Lock().get(); }
    std::shared_ptr<T> Lock() const {
        if (!m_resource && !m_path.empty()) {
            m_resource = Resources::Load<T>(m_path);
        }
        return m_resource;
    }
    T* operator->() const { return Get(); }
    explicit operator bool() const { return Get() != nullptr; }

private:
    std::string m_path;
    mutable std::shared_ptr<T> m_resource;
};

// The path is checked when read: a resource of a kind that has a loader must exist under the
// context's resource folder (kinds without a loader yet are taken on trust).
template <class T>
struct Codec<AssetRef<T>> {
    static constexpr ValueKind kKind = ValueKind::AssetRef;
    static bool Read(const JsonTree& json, AssetRef<T>& value, ReadContext& context) {
        if (json.is_null()) {
            value = AssetRef<T>();
            return true;
        }
        if (!json.is_string()) {
            return context.Fail("expected a resource path or null, got " +
                                detail::DescribeJson(json));
        }
        const std::string& path = json.get_ref<const std::string&>();
        if (!IsSafeResourcePath(path)) {
            return context.Fail("resource path \"" + path + "\" is not allowed");
        }
        const std::type_index kindType = typeid(ResourceKindOf<T>);
        const ResourceKind* kind = ResourceKinds::Find(kindType);
        if (kind && !context.GetResourceRoot().empty() &&
            !ResourceKinds::Exists(kindType, *kind, context.GetResourceRoot(), path)) {
            return context.Fail("no " + kind->name + " '" + path + "' in the resources");
        }
        value = AssetRef<T>(path);
        return true;
    }
    static JsonTree Write(const AssetRef<T>& value) {
        return value.IsSet() ? JsonTree(value.GetPath()) : JsonTree();
    }
};

}  // namespace engine
