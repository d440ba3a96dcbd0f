#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace QvCore::Facade {

// Fills a composite format text: "{0}", "{1}" ... become values[0], values[1] ...; "{{" and "}}"
// are literal braces. A placeholder with an index out of range, or any other brace, stays as
// written.
std::string FormatComposite(std::string_view format, const std::vector<std::string>& values);

}  // namespace QvCore::Facade
