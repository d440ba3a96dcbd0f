#pragma once

#include <array>
#include <string_view>

#include "engine/reflect/EnumNames.h"

namespace QvCore::Debug {

// The subsystem tags that log messages carry.
struct SharedSystems {
    enum class Systems : int {
        SERVER,
        OS_MESSAGES,
        HTTP_REQUEST,
        HTTP_RESPONSE,
        SERVER_OBJECT,
        SERVER_CACHE,
        ANALYTICS,
        UA_ANALYTICS,
        AUDIO,
        SCREEN_MANAGER,
        POPUP_MANAGER,
        DRAG_AND_DROP,
        QUEST,
        UIIMAGE_PICKER,
        CAMERA_FEED,
        CORE,
        WEB_IMAGE,
        FACEBOOK_HELPER,
        MARKET,
        ADS,
        GDPR,
        TEXT_MANAGER,
        UPGRADES_SERVER,
        APPS_FLYER,
        DEBUG_UTILS,
        MENU_MEDIATOR,
        NOTIFICATIONS,
        SAVE_DATA,
        EVERYPLAY,
        CROSS_PROMOTION,
        GAME_SETTINGS,
        MUTATION_HISTORY,
        SPECIAL_OFFER,
        XPSYSTEM,
        ECONOMY,
        THEME_MANAGER,
        NETWORK_MANAGER,
        SUBSCRIPTIONS,
        PLAYER,
        HAPTICS,
        FORCE_AB_TEST,
        CLIENT_AB,
        ATTRIBUTION,
        RATING,
        ANALYTICS_V2,
        GAME_CORE,
        XPROMO,
        WEB_RESOURCES,
        LOADING,
        MAX_SYSTEMS
    };

    // The tag's enumeration name ("WEB_IMAGE"); empty for a value that is no tag.
    static std::string_view Name(Systems system);
};

// Every tag with its name, MAX_SYSTEMS included, in value order.
const std::array<engine::EnumName<SharedSystems::Systems>,
                 static_cast<int>(SharedSystems::Systems::MAX_SYSTEMS) + 1>&
SystemNames();

inline const auto& ReflectEnum(SharedSystems::Systems) {
    return SystemNames();
}

}  // namespace QvCore::Debug
