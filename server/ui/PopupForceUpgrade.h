#pragma once

#include <functional>
#include <string>

#include "core/ui/PopUpBase.h"
#include "engine/reflect/TypeBuilder.h"

namespace QvServer::UI {

// Shown when the server says this version of the game must be updated: its button opens the
// store page of the current remote settings. The back button does not close it; the server's
// queue stays paused behind it. Main thread.
class PopupForceUpgrade final : public QvCore::UI::PopUpBase {
    ENGINE_COMPONENT(PopupForceUpgrade, "QvServer.UI.PopupForceUpgrade")
public:
    static constexpr const char* PREFAB_NAME = "Prefabs/Popups/ForceUpgradePopup";
    // The store address of the current remote settings (their Android store link); empty when
    // there are no settings or no link.
    using StoreLinkSource = std::function<std::string()>;

    PopupForceUpgrade() = default;
    PopupForceUpgrade(const PopupForceUpgrade& other) = default;

    static void Reflect(engine::TypeBuilder<PopupForceUpgrade>& t) {
        t.Method("OnUpgradePressed", &PopupForceUpgrade::OnUpgradePressed);
    }

    // Set once by the remote settings' owner; nothing opens before.
    static void SetStoreLinkSource(StoreLinkSource source);

    bool AllowHardBackButtonPress() const override { return false; }

    // Opens the store address through the engine's URL opener when it is https or the store's
    // own scheme ("market"); nothing otherwise.
    void OnUpgradePressed();
};

}  // namespace QvServer::UI
