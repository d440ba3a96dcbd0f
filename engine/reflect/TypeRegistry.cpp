/*
 * Maps type names to their tables, starting with GameObject, which the constructor registers. The
 * registry stores addresses and not copies, so a registered TypeInfo must outlive it.
 */
#include "engine/reflect/TypeRegistry.h"

#include "engine/log/Log.h"

namespace engine {

namespace {

const TypeInfo& GameObjectType() {
    static const TypeInfo info = [] {
        TypeInfo built = detail::BuildTypeInfo<GameObject>();
        // Added to this table after the build, so it is a separate object from
        // TypeOf<GameObject>(), and registering that one under the same name would be refused.
        TypeBuilder<GameObject>(built).Method("SetActive", &GameObject::SetActive);
        return built;
    }();
    return info;
}

}  // namespace

TypeRegistry& TypeRegistry::Global() {
    static TypeRegistry registry;
    return registry;
}

TypeRegistry::TypeRegistry() {
    Register(GameObjectType());
}

bool TypeRegistry::Register(const TypeInfo& type) {
    if (type.GetName().empty()) {
        Log::Error("TypeRegistry: a type without a name cannot be registered");
        return false;
    }
    // try_emplace leaves an existing entry alone. Registering the same table again succeeds; a
    // different table under a taken name fails and the first stays.
    const auto [at, added] = m_types.try_emplace(type.GetName(), &type);
    if (!added && at->second != &type) {
        Log::Error("TypeRegistry: '" + type.GetName() + "' is already registered for another type");
        return false;
    }
    return true;
}

const TypeInfo* TypeRegistry::Find(std::string_view name) const {
    const auto found = m_types.find(name);
    return found == m_types.end() ? nullptr : found->second;
}

std::vector<std::string> TypeRegistry::GetNames() const {
    std::vector<std::string> names;
    names.reserve(m_types.size());
    for (const auto& [name, type] : m_types) {
        names.push_back(name);
    }
    return names;
}

}  // namespace engine
