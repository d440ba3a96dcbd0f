#pragma once

#include <string>
#include <vector>

#include "core/utils/WebImageHook.h"
#include "engine/object/Behaviour.h"

namespace QvCore::Utils {

// Base of the framework's scene components: remembers the web-image requests it started under a
// cancel key and cancels them when it is destroyed. A subclass that overrides OnDestroy calls
// BaseBehaviour::OnDestroy. Main thread only.
class BaseBehaviour : public engine::Behaviour {
public:
    // Remembers a non-empty cancelKey, then starts the request on the web-image cache.
    void ImageRequest(const std::string& url, ImageCallback callback,
                      ImageFailedCallback failedCallback = {},
                      ImageProgressCallback progressCallback = {},
                      const std::string& cancelKey = {}, float requestTimeout = -1.0f);
    // Cancels every remembered key, then forgets them.
    void CancelRequests();

protected:
    BaseBehaviour() = default;
    // A copy starts with no requests of its own.
    BaseBehaviour(const BaseBehaviour& other) : engine::Behaviour(other) {}

    void OnDestroy() override;

private:
    std::vector<std::string> m_imageRequests;
};

}  // namespace QvCore::Utils
