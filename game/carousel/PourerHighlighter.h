#pragma once

#include <utility>
#include <vector>

#include "core/utils/BaseBehaviour.h"
#include "engine/math/Color.h"
#include "engine/object/Ref.h"
#include "engine/render/Renderer.h"
#include "game/containers/EventListeners.h"

class ItemData;
class UiPourer;

// Beside a carousel pourer's UiPourer: when the tutorial highlights an item kind, the pourer of
// that kind is shown in its own colours, may be selected and is announced as the pourer to
// point at (TutorialOverUIPourer); every other pourer is dimmed to FADE_AMOUNT of its colours
// and may not be selected. Colours are recorded anew at every highlight. Main thread.
class PourerHighlighter final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(PourerHighlighter, "Game.PourerHighlighter")
public:
    static constexpr float FADE_AMOUNT = 0.4f;

    PourerHighlighter() = default;
    PourerHighlighter(const PourerHighlighter& other) : BaseBehaviour(other) {}

    // The HighlightPourers handler: itemData is the kind to light up (null lights none).
    void Highlight(const ItemData* itemData);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void RecordColours();
    void SetColours(float brightness);

    const ItemData* m_itemData = nullptr;
    std::vector<std::pair<engine::Ref<engine::Renderer>, engine::Color>> m_thingsToFade;
    engine::Ref<UiPourer> m_uiPourer;
    EventListeners m_listeners;
};
