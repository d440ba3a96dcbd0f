/*
 * Adds the five shelf component types to the registry passed in, one Register call for each, and
 * keeps no state of its own.
 */
#include "game/shelf/ShelfTypes.h"

#include "engine/reflect/TypeRegistry.h"
#include "game/shelf/Shelf.h"
#include "game/shelf/ShelfArea.h"
#include "game/shelf/ShelfCell.h"
#include "game/shelf/Sparkles.h"
#include "game/shelf/StickerArea.h"

void RegisterShelfTypes(engine::TypeRegistry& types) {
    types.Register<Shelf>();
    types.Register<ShelfArea>();
    types.Register<ShelfCell>();
    types.Register<StickerArea>();
    types.Register<Sparkles>();
}
