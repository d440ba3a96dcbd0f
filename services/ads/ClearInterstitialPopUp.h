#pragma once

#include "core/ui/PopUpBase.h"
#include "engine/object/Ref.h"

namespace QvAds {

// A clear pop-up over the screen while an interstitial plays. At most one is open: a new one
// closes the one before it. Main thread.
class ClearInterstitialPopUp final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(ClearInterstitialPopUp, "QvAds.ClearInterstitialPopUp")
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/ClearInterstitialPopUp";

    ClearInterstitialPopUp() = default;
    ClearInterstitialPopUp(const ClearInterstitialPopUp& other) : QvCore::UI::PopUpBase(other) {}

    // The open one, or null.
    static ClearInterstitialPopUp* Current() { return s_thisPopup.Get(); }
    // Closes the open one, if any.
    static void ClosePopUp();
    void OnClosePressed();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline engine::Ref<ClearInterstitialPopUp> s_thisPopup;
};

}  // namespace QvAds
