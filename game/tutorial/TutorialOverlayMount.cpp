/*
 * Remembers the last page it was given and instantiates the overlay under it when the page's type
 * name is listed.
 */
#include "game/tutorial/TutorialOverlayMount.h"

#include <algorithm>

#include "engine/resource/Resources.h"
#include "game/screens/Screen.h"

bool TutorialOverlayMount::IsNewPage(const QvUserInterface::Screen& page) const {
    return m_lastPage.Get() != &page;
}

engine::GameObject* TutorialOverlayMount::MountOn(QvUserInterface::Screen& page) {
    // Recorded before the type test, so a page without the overlay also counts as looked at.
    m_lastPage = &page;
    const std::string_view type = page.GetTypeName();
    if (std::find(PAGE_TYPES.begin(), PAGE_TYPES.end(), type) == PAGE_TYPES.end()) {
        return nullptr;
    }
    return engine::Resources::Instantiate(OVERLAY_TEMPLATE, page.GetTransform());
}
