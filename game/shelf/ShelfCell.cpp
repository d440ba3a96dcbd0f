/*
 * Keeps one cell's occupant and reports every FillCell to the sticker area linked at that moment.
 * Linking an area later sends no report, so an occupant already standing here stays unknown to it.
 */
#include "game/shelf/ShelfCell.h"

#include "game/containers/Container.h"
#include "game/shelf/StickerArea.h"

Container* ShelfCell::ObjectInCell() const {
    return m_objectInCell.Get();
}

void ShelfCell::FillCell(Container* container) {
    m_objectInCell = container;
    if (StickerArea* sticker = m_linkedSticker.Get()) {
        sticker->CellFilled(*this, container != nullptr);
    }
}

StickerArea* ShelfCell::LinkedSticker() const {
    return m_linkedSticker.Get();
}

void ShelfCell::SetLinkedSticker(StickerArea* sticker) {
    m_linkedSticker = sticker;
}

void ShelfCell::Reflect(engine::TypeBuilder<ShelfCell>& t) {
    t.Field("m_linkedSticker", &ShelfCell::m_linkedSticker);
}
