#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvGDPR::GDPR {

// The consent hook, its data asset and its pop-up, by name.
void RegisterGDPRTypes(engine::TypeRegistry& registry);

}  // namespace QvGDPR::GDPR
