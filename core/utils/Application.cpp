/*
 * Splits dotted version text into components, used both to cut the build's version to a given
 * depth and to compare two versions as numbers. The components are views into the text they came
 * from, so that text must outlive them.
 */
#include "core/utils/Application.h"

#include <charconv>
#include <cstdint>
#include <vector>

namespace QvCore::Utils {
namespace {

constexpr std::string_view kApplicationVersion = CRATELOFT_VERSION;

std::vector<std::string_view> Components(std::string_view version) {
    std::vector<std::string_view> components;
    std::size_t start = 0;
    for (std::size_t dot = version.find('.'); dot != std::string_view::npos;
         dot = version.find('.', start)) {
        components.push_back(version.substr(start, dot - start));
        start = dot + 1;
    }
    // The rest after the last dot is added even when empty: "1.2." gives "1", "2" and "", and
    // empty text gives one empty component.
    components.push_back(version.substr(start));
    return components;
}

std::int64_t ComponentValue(const std::vector<std::string_view>& components, std::size_t index) {
    if (index >= components.size()) {
        return 0;
    }
    const std::string_view text = components[index];
    std::int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole component must parse: "12b", "" and a number too large for 64 bits all give 0.
    return error == std::errc{} && end == text.data() + text.size() ? value : 0;
}

}  // namespace

const std::string& Application::GetApplicationVersion() {
    static const std::string s_version(kApplicationVersion);
    return s_version;
}

std::string Application::GetApplicationVersion(int depth) {
    const std::vector<std::string_view> components = Components(GetApplicationVersion());
    std::string joined;
    for (int i = 0; i < depth; ++i) {
        if (i > 0) {
            joined += '.';
        }
        const auto index = static_cast<std::size_t>(i);
        joined += index < components.size() ? std::string(components[index]) : "0";
    }
    return joined;
}

bool Application::PrecedesVersion(std::string_view version, std::string_view versionToCompare) {
    const std::vector<std::string_view> left = Components(version);
    const std::vector<std::string_view> right = Components(versionToCompare);
    // "1.2.9" against "1.2" compares two equal pairs and gives false; "1.2" against "1.2.9"
    // reaches 0 < 9 and gives true.
    for (std::size_t i = 0; i < right.size(); ++i) {
        const std::int64_t a = ComponentValue(left, i);
        const std::int64_t b = ComponentValue(right, i);
        if (a != b) {
            return a < b;
        }
    }
    return false;
}

}  // namespace QvCore::Utils
