#pragma once

#include <utility>
#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/resource/AssetRef.h"
#include "game/containers/EventListeners.h"
#include "game/items/ItemData.h"

class ShelfCell;

// A sticker printed on the shelf under a group of cells, showing the item kind wanted there.
// Its object is hidden while any of its cells holds a container. The tutorial highlights the
// stickers of one kind by fading the others (HighlightStickerArea). Main thread.
class StickerArea final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(StickerArea, "Game.StickerArea")
public:
    static constexpr float FADE_AMOUNT = 0.4f;
    static constexpr float FADE_TIME = 0.5f;  // seconds

    StickerArea() = default;
    StickerArea(const StickerArea& other);

    // A linked cell became occupied (fill) or empty.
    void CellFilled(ShelfCell& cell, bool fill);

    const ItemData* GetItemData() const { return m_itemData.Get(); }
    void SetItemData(engine::AssetRef<ItemData> itemData) { m_itemData = std::move(itemData); }
    std::size_t FilledCellCount() const { return m_filledCells.size(); }

    static void Reflect(engine::TypeBuilder<StickerArea>& t);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void OnHighlight(const ItemData* item, bool highlight);
    // Every picture to its starting colour x FADE_AMOUNT (alpha kept), over FADE_TIME.
    void FadeOut();
    // Every picture back to its starting colour, over FADE_TIME.
    void FadeBack();
    void TweenColor(engine::SpriteRenderer& renderer, const engine::Color& color);

    engine::AssetRef<ItemData> m_itemData;
    std::vector<std::pair<engine::Ref<engine::SpriteRenderer>, engine::Color>> m_thingsToFade;
    std::vector<engine::Ref<ShelfCell>> m_filledCells;
    EventListeners m_listeners;
};
