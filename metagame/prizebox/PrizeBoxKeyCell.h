#pragma once

#include <functional>

#include "core/ui/UIAnimator.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvGameplay {

// A key icon of the prize box. Main thread.
class PrizeBoxKeyCell final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(PrizeBoxKeyCell, "QvGameplay.PrizeBoxKeyCell")
public:
    static constexpr const char* ANIM_KEY_AWARDED = "PrizeChest-KeyAwarded";
    static constexpr const char* ANIM_KEY_LOCKED = "PrizeChest-KeyLocked";
    static constexpr const char* ANIM_KEY_UNLOCKED = "PrizeChest-KeyUnlocked";

    PrizeBoxKeyCell() = default;
    PrizeBoxKeyCell(const PrizeBoxKeyCell& other)
        : BaseBehaviour(other), m_anim(other.m_anim), m_keyImage(other.m_keyImage) {}
    static void Reflect(engine::TypeBuilder<PrizeBoxKeyCell>& t) {
        t.Field("m_anim", &PrizeBoxKeyCell::m_anim)
            .Field("m_keyImage", &PrizeBoxKeyCell::m_keyImage);
    }

    void UseKey() { SetKeyShown(false); }
    void ShowKey() { SetKeyShown(true); }
    bool IsKeyShown() const;
    // Plays the awarded state, then the key sound and the callback (at once when refused).
    void PlayRewardedAnim(std::function<void()> callback);
    void PlayLockedAnim();
    void PlayUnlockedAnim();

    engine::Ref<QvCore::UI::UIAnimator> m_anim;
    // The key's picture, hidden once the key is used.
    engine::Ref<engine::GameObject> m_keyImage;

private:
    void SetKeyShown(bool shown);
    void Play(const char* state);
};

}  // namespace QvGameplay
