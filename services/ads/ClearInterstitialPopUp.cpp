/*
 * Keeps the single reference to the open pop-up in step with its life, from Awake to OnDestroy.
 */
#include "services/ads/ClearInterstitialPopUp.h"

namespace QvAds {

void ClearInterstitialPopUp::ClosePopUp() {
    if (ClearInterstitialPopUp* open = s_thisPopup.Get()) {
        // Cleared before Close, so code run by closing finds no current pop-up.
        s_thisPopup = nullptr;
        open->Close(false);
    }
}

void ClearInterstitialPopUp::OnClosePressed() {
    s_thisPopup = nullptr;
    Close(true);
}

void ClearInterstitialPopUp::Awake() {
    ClosePopUp();
    s_thisPopup = this;
}

void ClearInterstitialPopUp::OnDestroy() {
    // A replaced pop-up may be destroyed late and must not clear its successor's reference.
    if (s_thisPopup.Get() == this) {
        s_thisPopup = nullptr;
    }
    PopUpBase::OnDestroy();
}

}  // namespace QvAds
