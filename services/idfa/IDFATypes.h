#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvCore::IDFA {

// The tracking-permission pop-up, by name.
void RegisterIDFATypes(engine::TypeRegistry& registry);

}  // namespace QvCore::IDFA
