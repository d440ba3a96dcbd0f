#pragma once

#include <cstdint>
#include <string>

#include "core/ui/UIAnimator.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace QvGameplay {

class PopUpPrizeBox;

// A chest of the prize box: a press with a key left opens it on the coins or the cosmetic it
// holds. Main thread.
class PrizeBoxCell final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(PrizeBoxCell, "QvGameplay.PrizeBoxCell")
public:
    static constexpr const char* ANIM_IDLE_SHAKE = "PrizeChestCell-IdleShake";
    static constexpr const char* ANIM_DEFAULT = "PrizeChestCell-Default";
    static constexpr const char* ANIM_CHEST_OPEN = "PrizeChestCell-ChestOpen";
    static constexpr const char* ANIM_TOP_PRIZE_OPEN = "PrizeChestCell-TopPrizeOpen";

    PrizeBoxCell() = default;
    PrizeBoxCell(const PrizeBoxCell& other);
    static void Reflect(engine::TypeBuilder<PrizeBoxCell>& t);

    void SetParent(PopUpPrizeBox& parent) { m_parent = &parent; }
    void OnPress();
    // Shakes when closed, then settles.
    void Wiggle();
    bool IsOpen() const { return m_isOpen; }
    std::int64_t PrizeValue() const { return m_prizeValue; }

    engine::Ref<QvCore::UI::UIAnimator> m_anim;
    engine::Ref<engine::Text> m_prizeAmount;
    engine::Ref<engine::Image> m_prizeImage;
    // How a coin prize is written ("$1,500").
    std::string m_prizeFormat = "$#,##0";

private:
    // The opening state; its end (or its refusal) is reported to the box.
    void PlayOpening(const char* state);

    bool m_isOpen = false;
    std::int64_t m_prizeValue = 0;
    engine::Ref<PopUpPrizeBox> m_parent;
};

}  // namespace QvGameplay
