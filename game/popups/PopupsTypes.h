#pragma once

namespace engine {
class TypeRegistry;
}

// The settings pop-up and its button.
void RegisterPopupsTypes(engine::TypeRegistry& types);
