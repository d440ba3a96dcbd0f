/*
 * Checks the command line in two stages: ParseCommandLine turns the arguments into options or an
 * error text, and CheckSceneOption then compares the chosen scene with the build list it is given.
 * In both stages an empty error string means success.
 */
#include <gtest/gtest.h>

#include "app/CommandLine.h"

namespace {

TEST(CommandLineTest, ReadsEveryOption) {
    const app::ParseResult result = app::ParseCommandLine(
        {"--headless", "--frames", "12", "--frame-dt", "0.02", "--data-dir", "/tmp/x"});
    // Stops on a parse error, because value() on an option left unset would throw further down.
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.options.headless);
    EXPECT_EQ(result.options.frames, 12);
    EXPECT_DOUBLE_EQ(result.options.frameSeconds.value(), 0.02);
    EXPECT_EQ(result.options.dataDir.value(), "/tmp/x");
    // Without the option the frame time stays unset instead of holding a default number.
    EXPECT_FALSE(app::ParseCommandLine({}).options.frameSeconds.has_value());
    EXPECT_EQ(app::ParseCommandLine({"--screenshot", "shot.png"}).options.screenshot.value(),
              "shot.png");
    EXPECT_EQ(app::ParseCommandLine({"--scene", "CaptureScene"}).options.scene.value(),
              "CaptureScene");
}

TEST(CommandLineTest, BadOptionsGiveAClearError) {
    const struct {
        std::vector<std::string> arguments;
        const char* error;
    } cases[] = {
        {{"--frames"}, "--frames needs a value"},
        {{"--frames", "ten"}, "whole number"},
        {{"--frames", "-3"}, "whole number"},
        {{"--frame-dt", "0"}, "above 0"},
        {{"--frame-dt", "nan"}, "above 0"},
        {{"--frame-dt", "5"}, "at most 1"},
        {{"--data-dir", ""}, "needs a folder"},
        {{"--screenshot"}, "--screenshot needs a value"},
        {{"--screenshot", ""}, "needs a file"},
        {{"--screenshot", "a.png", "--headless"}, "needs the window"},
        {{"--scene"}, "--scene needs a value"},
        {{"--scene", "CaptureScene", "--headless"}, "in the window"},
        {{"--fullscreen"}, "unknown option '--fullscreen'"},
    };
    // A row holds just a part of the message, so the wording around it may change.
    for (const auto& each : cases) {
        const std::string error = app::ParseCommandLine(each.arguments).error;
        EXPECT_NE(error.find(each.error), std::string::npos) << each.arguments[0] << ": " << error;
    }
}

// Only names of the build list open: neither paths nor unknown names.
TEST(CommandLineTest, TheSceneMustBeOnTheBuildList) {
    const std::vector<std::string> build = {"StartupScene", "CaptureScene"};
    // Options without a scene pass: the check concerns only a name that was given.
    EXPECT_EQ(app::CheckSceneOption(app::Options{}, build), "");
    for (const char* scene : {"CaptureScene", "StartupScene"}) {
        app::Options options;
        options.scene = scene;
        EXPECT_EQ(app::CheckSceneOption(options, build), "") << scene;
    }
    // The comparison is exact, so a folder prefix, a lower-case spelling and an empty name all
    // fail. The message lists the build names in their order and then quotes the rejected one.
    for (const char* scene : {"Scenes/CaptureScene", "capturescene", "", "../CaptureScene"}) {
        app::Options options;
        options.scene = scene;
        EXPECT_EQ(app::CheckSceneOption(options, build),
                  std::string("--scene needs the name of a build scene (StartupScene, "
                              "CaptureScene), not '") +
                      scene + "'");
    }
}

}  // namespace
