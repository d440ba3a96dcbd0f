#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// The schemes any caller may open: web pages over https, mail, and the store's own links.
// One list for every caller.
inline constexpr std::string_view kOpenableUrlSchemes[] = {"https", "mailto", "market"};

// The scheme of a URL, lower-cased ("HTTPS://x" gives "https"); empty when it has none.
std::string UrlScheme(std::string_view url);
// True when the URL's scheme is on the openable list and the URL holds no control character.
bool IsOpenableUrl(std::string_view url);

// Opens a URL in the device's browser, mail program or store. Main thread only.
class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // False (with a warning) when the URL is not openable or the device could not open it.
    bool Open(std::string_view url);

protected:
    // Hands an openable URL to the device.
    virtual bool Launch(const std::string& url) = 0;
};

// The desktop's opener program ("xdg-open") started with the URL as its single argument,
// never through a shell; the call does not wait for it.
class DesktopUrlOpener final : public UrlOpener {
protected:
    bool Launch(const std::string& url) override;
};

// Records the URLs it was asked to open and opens nothing (tests).
class RecordingUrlOpener final : public UrlOpener {
public:
    // Every openable URL asked for, in order.
    const std::vector<std::string>& Opened() const { return m_opened; }

protected:
    bool Launch(const std::string& url) override {
        m_opened.push_back(url);
        return true;
    }

private:
    std::vector<std::string> m_opened;
};

}  // namespace engine
