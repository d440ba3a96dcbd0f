/*
 * Maps subsystem tags to their names through one constant table. Name uses a tag's numeric value
 * directly as the row index, so the rows must stand in the same order as the enumerators. The
 * default debugger settings and the enum's reflection read the same table, so a row changed here
 * changes all three.
 */
#include "core/debug/SharedSystems.h"

namespace QvCore::Debug {

const std::array<engine::EnumName<SharedSystems::Systems>,
                 static_cast<int>(SharedSystems::Systems::MAX_SYSTEMS) + 1>&
SystemNames() {
    using S = SharedSystems::Systems;
    // The size follows MAX_SYSTEMS, which has the value 49, so there are 50 rows. A row too many
    // does not compile, but a tag added without its row does: the later rows then sit one index
    // too low and the last one is left value-initialized.
    static constexpr std::array<engine::EnumName<S>, static_cast<int>(S::MAX_SYSTEMS) + 1> kNames{{
        {"SERVER", S::SERVER},
        {"OS_MESSAGES", S::OS_MESSAGES},
        {"HTTP_REQUEST", S::HTTP_REQUEST},
        {"HTTP_RESPONSE", S::HTTP_RESPONSE},
        {"SERVER_OBJECT", S::SERVER_OBJECT},
        {"SERVER_CACHE", S::SERVER_CACHE},
        {"ANALYTICS", S::ANALYTICS},
        {"UA_ANALYTICS", S::UA_ANALYTICS},
        {"AUDIO", S::AUDIO},
        {"SCREEN_MANAGER", S::SCREEN_MANAGER},
        {"POPUP_MANAGER", S::POPUP_MANAGER},
        {"DRAG_AND_DROP", S::DRAG_AND_DROP},
        {"QUEST", S::QUEST},
        {"UIIMAGE_PICKER", S::UIIMAGE_PICKER},
        {"CAMERA_FEED", S::CAMERA_FEED},
        {"CORE", S::CORE},
        {"WEB_IMAGE", S::WEB_IMAGE},
        {"FACEBOOK_HELPER", S::FACEBOOK_HELPER},
        {"MARKET", S::MARKET},
        {"ADS", S::ADS},
        {"GDPR", S::GDPR},
        {"TEXT_MANAGER", S::TEXT_MANAGER},
        {"UPGRADES_SERVER", S::UPGRADES_SERVER},
        {"APPS_FLYER", S::APPS_FLYER},
        {"DEBUG_UTILS", S::DEBUG_UTILS},
        {"MENU_MEDIATOR", S::MENU_MEDIATOR},
        {"NOTIFICATIONS", S::NOTIFICATIONS},
        {"SAVE_DATA", S::SAVE_DATA},
        {"EVERYPLAY", S::EVERYPLAY},
        {"CROSS_PROMOTION", S::CROSS_PROMOTION},
        {"GAME_SETTINGS", S::GAME_SETTINGS},
        {"MUTATION_HISTORY", S::MUTATION_HISTORY},
        {"SPECIAL_OFFER", S::SPECIAL_OFFER},
        {"XPSYSTEM", S::XPSYSTEM},
        {"ECONOMY", S::ECONOMY},
        {"THEME_MANAGER", S::THEME_MANAGER},
        {"NETWORK_MANAGER", S::NETWORK_MANAGER},
        {"SUBSCRIPTIONS", S::SUBSCRIPTIONS},
        {"PLAYER", S::PLAYER},
        {"HAPTICS", S::HAPTICS},
        {"FORCE_AB_TEST", S::FORCE_AB_TEST},
        {"CLIENT_AB", S::CLIENT_AB},
        {"ATTRIBUTION", S::ATTRIBUTION},
        {"RATING", S::RATING},
        {"ANALYTICS_V2", S::ANALYTICS_V2},
        {"GAME_CORE", S::GAME_CORE},
        {"XPROMO", S::XPROMO},
        {"WEB_RESOURCES", S::WEB_RESOURCES},
        {"LOADING", S::LOADING},
        {"MAX_SYSTEMS", S::MAX_SYSTEMS},
    }};
    return kNames;
}

// The cast to an unsigned type lets one comparison reject both ends: -1 becomes a huge index and
// fails the size check just as 50 does. WEB_IMAGE has the value 16 and reads row 16. The view
// stays valid for the whole run because the table is static.
std::string_view SharedSystems::Name(Systems system) {
    const auto index = static_cast<std::size_t>(system);
    return index < SystemNames().size() ? SystemNames()[index].name : std::string_view();
}

}  // namespace QvCore::Debug
