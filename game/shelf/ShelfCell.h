#pragma once

#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"

class Container;
class StickerArea;

// One cell of a shelf grid; its position in the world is the cell's centre. Holds the container
// standing in it and tells its sticker area when that changes. Main thread.
class ShelfCell final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(ShelfCell, "Game.ShelfCell")
public:
    ShelfCell() = default;
    ShelfCell(const ShelfCell&) = default;

    Container* ObjectInCell() const;
    // Sets the occupant (nullptr empties the cell) and tells the linked sticker area, if any.
    void FillCell(Container* container);

    StickerArea* LinkedSticker() const;
    void SetLinkedSticker(StickerArea* sticker);

    static void Reflect(engine::TypeBuilder<ShelfCell>& t);

private:
    engine::Ref<StickerArea> m_linkedSticker;
    engine::Ref<Container> m_objectInCell;
};
