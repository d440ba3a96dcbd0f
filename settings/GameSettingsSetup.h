#pragma once

#include "core/startup/ServiceFactories.h"
#include "settings/GameSettingsManager.h"

namespace QvGameSettings {

// Has the start-up object make the settings manager, with the scene's settings interface as the
// source of the built-in document, and feeds the framework's readers from the current settings:
// the load wait's timeout on later boots, the connectivity check's force-connection group and the
// force-upgrade pop-up's store link. Registers the settings' scene and document types, then the
// shop, economy and cross-promotion documents. Call once at program start, before the server
// starts.
void UseGameSettings(QvCore::ServiceFactories& factories,
                     GameSettingsManager::ReceivedEventFactory receivedEvent);

}  // namespace QvGameSettings
