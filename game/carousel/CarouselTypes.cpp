/*
 * Registers the concrete carousels and pourer components. Scroll has no entry: its fields arrive
 * through the derived types' t.Base<Scroll>().
 */
#include "game/carousel/CarouselTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/carousel/ContainerScroll.h"
#include "game/carousel/ItemScroll.h"
#include "game/carousel/PourerHighlighter.h"
#include "game/carousel/UiPourer.h"

void RegisterCarouselTypes(engine::TypeRegistry& types) {
    types.Register<ItemScroll>();
    types.Register<ContainerScroll>();
    types.Register<UiPourer>();
    types.Register<PourerHighlighter>();
}
