#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/TypeBuilder.h"
#include "engine/reflect/TypeInfo.h"

namespace engine {

// The types content may name, by their dotted names: components, data assets and records.
// Nothing registers itself: every folder that defines such types offers a registration function
// (e.g. `RegisterGameTypes(engine::TypeRegistry&)`) that the program and the tests call before
// loading content, and content naming a type that is missing fails with "unknown type" and the
// file. "GameObject" is always there (persistent calls may target an object itself).
// Fill it at start-up on the main thread; reads are safe from any thread once nobody registers.
class TypeRegistry {
public:
    static TypeRegistry& Global();

    // Registers T under T::kTypeName. Content creates components and data assets with their
    // default constructor; abstract types can still be named by persistent calls. Registering the
    // same type again does nothing; another type under a taken name is refused with an error
    // (false).
    template <class T>
    bool Register() {
        static_assert(
            requires { T::kTypeName; }, "registered types need a kTypeName");
        return Register(TypeOf<T>());
    }
    bool Register(const TypeInfo& type);

    const TypeInfo* Find(std::string_view name) const;
    std::vector<std::string> GetNames() const;

private:
    TypeRegistry();

    std::map<std::string, const TypeInfo*, std::less<>> m_types;
};

}  // namespace engine
