/*
 * Turns the argument strings into an Options value in one left-to-right pass that stops at the
 * first bad argument and puts a message in ParseResult::error. Fields set before that point stay
 * set, so a caller must look at the error before using the options. Scene names are checked apart,
 * by CheckSceneOption, because the parser is not given the build list. Nothing here prints or
 * exits.
 */
#include "app/CommandLine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace app {
namespace {

// Succeeds only when from_chars consumes the whole text: "12" passes, "12x" stops at the x and
// fails, and empty text, a leading space or a plus sign is refused. "12x" has by then written 12
// to out, so out counts only after true.
template <class Number>
bool ParseNumber(const std::string& text, Number& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end;
}

}  // namespace

std::string UsageText() {
    return "Usage: crateloft [options]\n"
           "  --headless         run without a window (no display needed)\n"
           "  --frames N         quit after N frames\n"
           "  --frame-dt S       advance a stepped clock by S seconds per frame\n"
           "  --data-dir DIR     keep saved data in DIR\n"
           "  --screenshot FILE  write the last frame as PNG to FILE before quitting\n"
           "  --scene NAME       open the build scene NAME first, in the window (for recording)\n"
           "  --help             show this text\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& arguments) {
    ParseResult result;
    Options& options = result.options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        const bool takesValue = argument == "--frames" || argument == "--frame-dt" ||
                                argument == "--data-dir" || argument == "--screenshot" ||
                                argument == "--scene";
        // Checked once for the options listed above, so that the ++i in their branches stays in
        // range. A new option with a value has to join that list.
        if (takesValue && i + 1 >= arguments.size()) {
            result.error = argument + " needs a value";
            return result;
        }
        if (argument == "--headless") {
            options.headless = true;
        } else if (argument == "--help" || argument == "-h") {
            options.help = true;
        } else if (argument == "--frames") {
            const std::string& value = arguments[++i];
            // Zero is accepted but a typed -1 is refused, so the default of no limit comes only
            // from leaving the option out.
            if (!ParseNumber(value, options.frames) || options.frames < 0) {
                result.error = "--frames needs a whole number of frames, not '" + value + "'";
                return result;
            }
        } else if (argument == "--frame-dt") {
            const std::string& value = arguments[++i];
            double seconds = 0.0;
            // from_chars reads "nan" and "inf" as doubles. NaN makes both range comparisons false,
            // so without isfinite it would get through.
            if (!ParseNumber(value, seconds) || !std::isfinite(seconds) || seconds <= 0.0 ||
                seconds > 1.0) {
                result.error =
                    "--frame-dt needs seconds above 0 and at most 1, not '" + value + "'";
                return result;
            }
            options.frameSeconds = seconds;
        } else if (argument == "--data-dir") {
            const std::string& value = arguments[++i];
            if (value.empty()) {
                result.error = "--data-dir needs a folder";
                return result;
            }
            options.dataDir = value;
        } else if (argument == "--screenshot") {
            const std::string& value = arguments[++i];
            if (value.empty()) {
                result.error = "--screenshot needs a file";
                return result;
            }
            options.screenshot = value;
        } else if (argument == "--scene") {
            options.scene = arguments[++i];
        } else {
            result.error = "unknown option '" + argument + "'";
            return result;
        }
    }
    // Tested after the loop so that --headless may stand before or after the option it clashes
    // with.
    if (options.screenshot && options.headless) {
        result.error = "--screenshot needs the window: leave out --headless";
    } else if (options.scene && options.headless) {
        result.error = "--scene opens its scene in the window: leave out --headless";
    }
    return result;
}

std::string CheckSceneOption(const Options& options, const std::vector<std::string>& buildScenes) {
    if (!options.scene ||
        std::find(buildScenes.begin(), buildScenes.end(), *options.scene) != buildScenes.end()) {
        return {};
    }
    std::string names;
    for (const std::string& name : buildScenes) {
        // The separator goes in front of every name but the first: A and B become "A, B".
        names += (names.empty() ? "" : ", ") + name;
    }
    return "--scene needs the name of a build scene (" + names + "), not '" + *options.scene + "'";
}

}  // namespace app
