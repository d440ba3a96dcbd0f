#pragma once

#include "core/startup/ServiceFactories.h"
#include "core/web/WebAddresses.h"
#include "core/web/WebImage.h"

namespace QvCore::Utils {

// Installs the web-image cache, with the image base as its prefix and the settings' disk-cache
// time-out, and has start-up make the web-resources manager over the content base. Call once at
// program start.
void UseWebCaches(ServiceFactories& factories, const WebAddresses& addresses,
                  WebImage::CacheTimeoutSource cacheTimeout);

}  // namespace QvCore::Utils
