#include "game/tutorial/TutorialOverlayMount.h"

#include "engine/resource/Resources.h"
#include "game/gamescreen/GameScreen.h"
#include "game/pouring/PouringMinigame.h"
#include "game/screens/Screen.h"

namespace {

bool CarriesOverlay(const QvUserInterface::Screen& page) {
    const std::string_view type = page.GetTypeName();
    return type == GameScreen::kTypeName || type == PouringScreen::kTypeName;
}

}  // namespace

bool TutorialOverlayMount::IsNewPage(const QvUserInterface::Screen& page) const {
    return m_lastPage.Get() != &page;
}

engine::GameObject* TutorialOverlayMount::MountOn(QvUserInterface::Screen& page) {
    m_lastPage = &page;
    if (!CarriesOverlay(page)) {
        return nullptr;
    }
    return engine::Resources::Instantiate(OVERLAY_TEMPLATE, page.GetTransform());
}
