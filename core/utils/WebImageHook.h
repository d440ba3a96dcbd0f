#pragma once

#include <functional>
#include <memory>
#include <string>

namespace QvCore::Utils {

// Records of the web-image cache (defined with it).
struct ServerImage;
struct ProgressResponse;

using ImageCallback = std::function<void(const ServerImage&)>;
using ImageFailedCallback = std::function<void(const std::string& error)>;
using ImageProgressCallback = std::function<void(const ProgressResponse&)>;

// The web-image cache as the behaviour base reaches it: the cache installs itself here. Without
// one, requests are dropped with a warning and cancellations do nothing. Main thread only.
class WebImageService {
public:
    virtual ~WebImageService() = default;
    // requestTimeout in seconds, -1 for none; an empty cancelKey groups the request under none.
    virtual void Request(const std::string& url, ImageCallback callback,
                         ImageFailedCallback failedCallback, ImageProgressCallback progressCallback,
                         const std::string& cancelKey, float requestTimeout) = 0;
    virtual void CancelRequest(const std::string& cancelKey) = 0;

    static void Install(std::shared_ptr<WebImageService> service);
    static WebImageService* Installed();
};

}  // namespace QvCore::Utils
