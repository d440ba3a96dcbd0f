#pragma once

namespace engine {
class TypeRegistry;
}

// Registers the pourer and container carousels, UiPourer and PourerHighlighter for content.
void RegisterCarouselTypes(engine::TypeRegistry& types);
