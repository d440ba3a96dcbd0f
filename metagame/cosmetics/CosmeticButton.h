#pragma once

#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "metagame/cosmetics/CosmeticData.h"

namespace QvGameplay {

// Cycles through the owned cosmetics: each press equips the next one. It shows the next (or the
// equipped) cosmetic's picture and "owned/total"; it is shown only with more than one owned.
// Main thread.
class CosmeticButton final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(CosmeticButton, "QvGameplay.CosmeticButton")
public:
    static constexpr int MIN_NUM_UNLOCKS = 1;

    CosmeticButton() = default;
    CosmeticButton(const CosmeticButton& other);
    static void Reflect(engine::TypeBuilder<CosmeticButton>& t);

    void OnCosmticButtonPressed();
    void Refresh();
    const CosmeticPtr& ActiveCosmetic() const { return m_activeCosmeticData; }

    engine::Ref<engine::Image> m_cosmeticIcon;
    engine::Ref<engine::Text> m_cosmeticLabel;
    engine::Ref<engine::Text> m_unlockNumDisplay;
    bool m_displayNextItem = true;

protected:
    void Start() override;

private:
    CosmeticPtr m_activeCosmeticData;
};

}  // namespace QvGameplay
