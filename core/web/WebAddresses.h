#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace QvCore::Utils {

// Where downloaded content comes from: the content base that web resources are fetched under, and
// the image base that relative picture addresses are put under. Each is an https address ending
// in "/", or empty for none (web resources then fail; relative pictures get no prefix).
struct WebAddresses {
    std::string contentBase;
    std::string imageBase;

    // From the environment settings CRATELOFT_CONTENT_BASE_URL and CRATELOFT_IMAGE_BASE_URL; a
    // malformed one is logged and left empty.
    static WebAddresses FromEnvironment();
};

// "https://host[:port][/path]/" of a base setting, a final "/" added when missing; nothing for
// any other scheme, a host other than letters, digits, '.' and '-', a port outside 1 to 65535,
// or a path with a query, fragment, space or control character.
std::optional<std::string> HttpsBaseOf(std::string_view setting);

// Whether the address starts with "https://" (any case).
bool IsHttpsAddress(std::string_view address);

}  // namespace QvCore::Utils
