#include "game/tutorial/TutorialOverlayMount.h"

#include <algorithm>

#include "engine/resource/Resources.h"
#include "game/screens/Screen.h"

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

bool TutorialOverlayMount::CarriesOverlay(const QvUserInterface::Screen& page) const {
    const std::string_view type = page.GetTypeName();
    return std::find(m_pageTypes.begin(), m_pageTypes.end(), type) != m_pageTypes.end();
}
