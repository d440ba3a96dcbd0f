#pragma once

#include <functional>

#include "core/ui/PopUpBase.h"
#include "engine/object/Ref.h"
#include "engine/reflect/TypeBuilder.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "metagame/cosmetics/CosmeticData.h"

namespace QvGameplay {

// Presents a won cosmetic: its picture and name. With auto-close it closes itself after
// CLOSED_DELAY seconds of scaled time; with award-on-close it unlocks and equips the cosmetic as
// it closes. Whichever way it closes (the delay or the close button), it awards and runs its
// callback once. The back button does not close it. Main thread.
class PopUpCosmeticUnlock final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(PopUpCosmeticUnlock, "QvGameplay.PopUpCosmeticUnlock")
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/PopUpCosmeticUnlock";
    static constexpr float CLOSED_DELAY = 2.0f;

    PopUpCosmeticUnlock() = default;
    PopUpCosmeticUnlock(const PopUpCosmeticUnlock& other);
    static void Reflect(engine::TypeBuilder<PopUpCosmeticUnlock>& t);

    void Config(CosmeticPtr unlockData, std::function<void()> closeCallback, bool autoClose,
                bool awardOnClose);
    void OnCloseButtonPressed();
    // With award-on-close, unlocks and equips the cosmetic (once).
    void TryAwardPrize();

    bool AllowHardBackButtonPress() const override { return false; }
    const CosmeticPtr& UnlockData() const { return m_unlockData; }

    engine::Ref<engine::Image> m_displayImage;
    engine::Ref<engine::Text> m_displayName;

private:
    engine::Routine DelayClosed();
    void Finish();

    std::function<void()> m_closeCallback;
    bool m_autoAwardUnlock = false;
    bool m_awarded = false;
    bool m_finished = false;
    CosmeticPtr m_unlockData;
};

}  // namespace QvGameplay
