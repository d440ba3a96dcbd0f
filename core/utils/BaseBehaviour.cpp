/*
 * Passes image requests to the installed service and keeps their cancel keys, so that destruction
 * can cancel them. A key stays in the list until CancelRequests runs, even if its request has
 * ended.
 */
#include "core/utils/BaseBehaviour.h"

#include "engine/log/Log.h"

namespace QvCore::Utils {

void BaseBehaviour::ImageRequest(const std::string& url, ImageCallback callback,
                                 ImageFailedCallback failedCallback,
                                 ImageProgressCallback progressCallback,
                                 const std::string& cancelKey, float requestTimeout) {
    // Without a key there is nothing to cancel by, so such a request is not remembered.
    if (!cancelKey.empty()) {
        m_imageRequests.push_back(cancelKey);
    }
    WebImageService* service = WebImageService::Installed();
    if (!service) {
        engine::Log::Warning("ImageRequest dropped: no web-image cache is installed");
        return;
    }
    service->Request(url, std::move(callback), std::move(failedCallback),
                     std::move(progressCallback), cancelKey, requestTimeout);
}

void BaseBehaviour::CancelRequests() {
    if (WebImageService* service = WebImageService::Installed()) {
        for (const std::string& key : m_imageRequests) {
            service->CancelRequest(key);
        }
    }
    // Cleared even with no service installed, so a later call starts from an empty list.
    m_imageRequests.clear();
}

void BaseBehaviour::OnDestroy() {
    CancelRequests();
}

}  // namespace QvCore::Utils
