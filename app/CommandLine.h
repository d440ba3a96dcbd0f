#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
    bool headless = false;
    int frames = -1;                     // -1: until the player quits
    std::optional<double> frameSeconds;  // a stepped clock when set
    std::optional<std::string> dataDir;
    std::optional<std::string> screenshot;  // PNG of the last frame, written before quitting
    // A build scene's name ("CaptureScene"), opened first in place of the start-up scene.
    std::optional<std::string> scene;
    bool help = false;
    // The window: a portrait phone's shape; hidden windows are for tests that read frames back.
    int windowWidth = 540;
    int windowHeight = 960;
    bool hiddenWindow = false;
};

struct ParseResult {
    Options options;
    std::string error;  // empty when the command line is good
};

ParseResult ParseCommandLine(const std::vector<std::string>& arguments);
// Empty when --scene names a scene of the build list (or is not given), else the message.
std::string CheckSceneOption(const Options& options, const std::vector<std::string>& buildScenes);
std::string UsageText();

}  // namespace app
