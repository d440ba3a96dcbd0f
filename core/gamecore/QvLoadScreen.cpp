/*
 * Looks the loading text up once, at start, and does nothing when no text component is linked.
 */
#include "core/gamecore/QvLoadScreen.h"

#include "core/facade/Umbrella.h"

namespace QvGameCore::LoadGame {

void QvLoadScreen::Start() {
    if (m_loadingText) {
        m_loadingText->SetText(
            QvCore::Umbrella::Localisation().GetLocalisedString(LOADING_TEXT_KEY));
    }
}

}  // namespace QvGameCore::LoadGame
