/*
 * Sets up the web-image cache at once and leaves a factory for the web-resources manager.
 */
#include "core/web/WebCachesSetup.h"

#include "core/web/WebResourcesManager.h"

namespace QvCore::Utils {

void UseWebCaches(ServiceFactories& factories, const WebAddresses& addresses,
                  WebImage::CacheTimeoutSource cacheTimeout) {
    // Must come first: it puts in a new cache with nothing set, which would lose a prefix or
    // time-out source set earlier.
    WebImage::Install();
    if (!addresses.imageBase.empty()) {
        WebImage::SetPrefixURL(addresses.imageBase);
    }
    WebImage::SetCacheTimeoutSource(std::move(cacheTimeout));
    // Copies the base, so the factory does not depend on how long the addresses live.
    factories.webResourcesManager = [contentBase = addresses.contentBase] {
        return std::shared_ptr<Services::IWebResourcesManager>(
            WebResourcesManager::CreateForStartup(contentBase));
    };
}

}  // namespace QvCore::Utils
