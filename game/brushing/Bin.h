#pragma once

#include "core/ui/AnimatorHelper.h"
#include "core/utils/BaseBehaviour.h"
#include "engine/math/AnimationCurve.h"
#include "engine/object/GameObject.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "game/brushing/BinSucker.h"
#include "game/containers/EventListeners.h"
#include "game/events/MinigameType.h"

// The clean-up's bin. When the brushing mini-game starts it opens (its animator's
// ANIM_KITCHENBINOPEN) and / or slides its visual in from m_binOutPos to m_binInPos, then shakes
// and switches its sucker on; with neither an animator nor a visual the sucker goes on at once.
// When the brushing mini-game completes the sucker goes off and the bin closes or slides out,
// then destroys what it swallowed. Other mini-games leave it alone. Seconds. Main thread.
class Bin final : public QvCore::Utils::BaseBehaviour {
    ENGINE_COMPONENT(Bin, "Game.Bin")
public:
    static constexpr const char* ANIM_KITCHENBINOPEN = "KitchenBinOpen";
    static constexpr const char* ANIM_KITCHENBINCLOSE = "KitchenBinClose";
    static constexpr float BIN_TRANSITION_TIME = 0.5f;
    static constexpr float BIN_SHAKE_TIME = 0.5f;
    static constexpr int BIN_SHAKE_VIBRATO = 10;
    static constexpr float BIN_SHAKE_ELASTICITY = 1.0f;

    Bin() = default;
    // The template's settings; the copy listens to nothing yet.
    Bin(const Bin& other);

    static void Reflect(engine::TypeBuilder<Bin>& t);

    // Switches the sucker on and punches the visual's rotation about this object's forward
    // direction by m_rotateAmount degrees, eased by m_binShakeCurve.
    void ShakeThatBin();
    BinSucker* GetBinSucker() const { return m_binSucker.Get(); }
    // Destroys what the sucker swallowed.
    void ClearBin();

protected:
    void Awake() override;
    void OnDestroy() override { m_listeners.Clear(); }

private:
    void OnMiniGameStarted(MinigameType type);
    void OnMiniGameCompleted(MinigameType type);

    engine::Ref<engine::GameObject> m_binVisual;
    engine::Ref<engine::GameObject> m_binOutPos;
    engine::Ref<engine::GameObject> m_binInPos;
    engine::AnimationCurve m_binShakeCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    float m_rotateAmount = 100.0f;
    engine::Ref<AnimatorHelper> m_animatorHelper;
    engine::Ref<BinSucker> m_binSucker;
    EventListeners m_listeners;
};
