/*
 * Opens the store page from the force-upgrade pop-up. The address comes from a callback installed
 * beforehand and is fetched anew on each press.
 */
#include "server/ui/PopupForceUpgrade.h"

#include "engine/log/Log.h"
#include "engine/net/NetSystem.h"
#include "engine/net/UrlOpener.h"

namespace QvServer::UI {
namespace {

// Created on first use, so the source can be set at any point of start-up.
PopupForceUpgrade::StoreLinkSource& Source() {
    static PopupForceUpgrade::StoreLinkSource source;
    return source;
}

}  // namespace

void PopupForceUpgrade::SetStoreLinkSource(StoreLinkSource source) {
    Source() = std::move(source);
}

void PopupForceUpgrade::OnUpgradePressed() {
    // Calling an empty std::function would throw, so an unset source counts as an empty link.
    const std::string link = Source() ? Source()() : std::string();
    engine::NetSystem* net = engine::NetSystem::Current();
    if (link.empty() || !net) {
        return;
    }
    const std::string scheme = engine::UrlScheme(link);
    // An "http" address, for example, is logged and dropped.
    if (scheme != "https" && scheme != "market") {
        engine::Log::Warning("force upgrade: the store address is neither https nor the store's");
        return;
    }
    if (!net->GetUrlOpener().Open(link)) {
        engine::Log::Warning("force upgrade: the store address could not be opened");
    }
}

}  // namespace QvServer::UI
