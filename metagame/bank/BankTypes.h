#pragma once

namespace engine {
class TypeRegistry;
}

namespace QvGameplay {

// Registers the bank and the coin widget for content.
void RegisterBankTypes(engine::TypeRegistry& types);

}  // namespace QvGameplay
