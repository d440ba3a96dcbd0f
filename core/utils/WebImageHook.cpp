/*
 * Holds one shared service in a function-local static, created at first use; Install replaces it,
 * and Installed returns null while none is set.
 */
#include "core/utils/WebImageHook.h"

namespace QvCore::Utils {
namespace {

std::shared_ptr<WebImageService>& InstalledService() {
    static std::shared_ptr<WebImageService> s_service;
    return s_service;
}

}  // namespace

void WebImageService::Install(std::shared_ptr<WebImageService> service) {
    InstalledService() = std::move(service);
}

WebImageService* WebImageService::Installed() {
    return InstalledService().get();
}

}  // namespace QvCore::Utils
