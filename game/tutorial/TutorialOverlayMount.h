#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/object/Ref.h"

namespace engine {
class GameObject;
}

namespace QvUserInterface {
class Screen;
}

// Puts the tutorial overlay (OVERLAY_TEMPLATE) on the pages that carry it: the game page (the
// hand onto the shelf) and the pouring page (the pour hints), found by the type name of their
// Screen component. Each page is looked at once; the overlay goes with its page. Main thread.
class TutorialOverlayMount {
public:
    static constexpr std::string_view OVERLAY_TEMPLATE = "Prefabs/Tutorial/TutorialOverlay";
    // The type names of the Screen components of the pages that carry the overlay.
    static inline const std::vector<std::string> PAGE_TYPES{"GameScreen", "PouringScreen"};

    // The page has not been looked at yet.
    bool IsNewPage(const QvUserInterface::Screen& page) const;
    // Looks at the page: a page that carries the overlay gets it as its last child. Returns the
    // overlay, or nullptr (for another kind of page, or when the template cannot be made).
    engine::GameObject* MountOn(QvUserInterface::Screen& page);

private:
    engine::Ref<QvUserInterface::Screen> m_lastPage;
};
