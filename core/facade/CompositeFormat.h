#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QvCore::Facade {

// Fills a composite format text: "{0}", "{1}" ... become values[0], values[1] ...; "{{" and "}}"
// are literal braces. A malformed text (a placeholder with an index out of range, or any other
// brace) is returned whole, as written, with nothing filled.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& values);

}  // namespace QvCore::Facade
