#pragma once

#include "core/utils/BaseBehaviour.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/resource/AssetRef.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiTexture.h"

namespace QvCore::UI {

// A canvas's panel fitted to the device's safe area. Before its first frame it shows its
// background picture (or hides the background without one) and, with m_overrideCanvas, makes
// its canvas the current one (Umbrella::Core().SetCanvas, raising CoreEvents::OnCanvasChanged).
// Main thread.
class VorlaneCanvas final : public Utils::BaseBehaviour {
    ENGINE_COMPONENT(VorlaneCanvas, "QvCore.UI.VorlaneCanvas")
public:
    VorlaneCanvas() = default;
    VorlaneCanvas(const VorlaneCanvas& other);

    static void Reflect(engine::TypeBuilder<VorlaneCanvas>& t);

    engine::Ref<engine::Canvas> m_canvas;
    engine::Ref<engine::Image> m_backgroundImage;
    engine::AssetRef<engine::UiSprite> m_bgSprite;
    bool m_useTopSafeArea = true;
    bool m_useBottomSafeArea = true;
    bool m_simulateIphoneX = false;  // an editing aid; not read at run time
    bool m_overrideCanvas = false;
    engine::Ref<engine::RectTransform> m_rect;  // taken from this object when not set

    // Moves the panel's lower and upper edges in by the safe area's margins (those enabled).
    void UpdateSafeArea();

protected:
    void Start() override;

private:
    void ShowBackground();
};

}  // namespace QvCore::UI
