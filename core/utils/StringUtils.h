#pragma once

#include <string>
#include <string_view>

namespace QvCore::Utils {

class StringUtils {
public:
    // Constant case: "_" before an upper-case letter that follows a lower-case one (since the
    // last underscore), all upper case, white space removed. "screenManager" gives
    // "SCREEN_MANAGER", "MyABCServer" gives "MY_ABCSERVER", "level one" gives "LEVELONE".
    // ASCII letters only; other bytes pass unchanged.
    static std::string ConvertToConstCase(std::string_view input);
    // The text without the white space (std::isspace) at either end.
    static std::string_view Trim(std::string_view text);
};

}  // namespace QvCore::Utils
