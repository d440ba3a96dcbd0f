// The unit-test runner as a program: runs the sample tests' edit-mode set headless on a stepped
// clock, prints every outcome, writes the results files and exits non-zero when a test failed,
// threw or had not reported within the frame limit.
#include <cstdlib>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "engine/runtime/Engine.h"
#include "engine/storage/Paths.h"
#include "engine/time/Clock.h"
#include "services/unittest/QvUnitTestNodeManager.h"
#include "tools/unittests/SampleTests.h"
#include "tools/unittests/UnitTestRunner.h"

namespace {

// The step of the stepped clock: the default limit of 600 frames covers 600 x 0.02 = 12 seconds of
// engine time.
constexpr double kFrameSeconds = 0.02;
// Differs from the 0 and 1 of ExitCodeOf, so a caller can tell a mistyped command from a failed
// run.
constexpr int kBadCommandLine = 2;

struct Options {
    std::optional<std::filesystem::path> dataDir;
    int frameLimit = unittests::UnitTestRunner::kDefaultFrameLimit;
    bool failingSamples = false;
    bool help = false;
};

const char* kUsage =
    "usage: crateloft-unittests [options]\n"
    "  --data-dir DIR       the results go to DIR/QvTools/tmp (default: the game's per-user\n"
    "                       data folder, $XDG_DATA_HOME/crateloft or ~/.local/share/crateloft)\n"
    "  --frame-limit N      frames of 0.02 s the run may take (default 600)\n"
    "  --samples SET        passing (default) or failing: a set with one failing test\n"
    "  --help               this list\n";

// Returns nullopt after printing the reason, so the caller only has to exit. A repeated option
// replaces the earlier value, and --help does not stop the loop, so a bad option after it still
// ends in an error.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        // An option that needs a value but comes last skips its own branch and is reported by the
        // final else.
        const bool hasValue = i + 1 < argc;
        if (option == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (option == "--frame-limit" && hasValue) {
            char* end = nullptr;
            const long frames = std::strtol(argv[++i], &end, 10);
            // strtol stops at the first character it cannot use, so 50x leaves end at the x and is
            // refused. A number too big for long is clamped to the limit of the type and then
            // fails the range check.
            if (*end != '\0' || frames < 0 || frames > 1000000) {
                std::cerr << "--frame-limit needs a number from 0 to 1000000\n";
                return std::nullopt;
            }
            options.frameLimit = static_cast<int>(frames);
        } else if (option == "--samples" && hasValue) {
            const std::string set = argv[++i];
            if (set != "passing" && set != "failing") {
                std::cerr << "--samples needs passing or failing\n";
                return std::nullopt;
            }
            options.failingSamples = set == "failing";
        } else if (option == "--help") {
            options.help = true;
        } else {
            std::cerr << "unknown option or missing value: " << option << "\n" << kUsage;
            return std::nullopt;
        }
    }
    return options;
}

void Print(const unittests::RunReport& report) {
    int passed = 0;
    for (const unittests::TestOutcome& test : report.editTests) {
        passed += test.passed ? 1 : 0;
        // finished is tested first, since a test that never reported has no verdict to show.
        const char* state = !test.finished ? "NOT DONE" : test.passed ? "PASS" : "FAIL";
        std::cout << state << "  " << test.groupName << "/" << test.testName;
        if (!test.firstFailure.empty()) {
            std::cout << "  at " << test.firstFailure;
        }
        std::cout << "\n";
    }
    // Only these two outcomes get a line here, as the runner names a culprit just for them; failed
    // tests already show in the list.
    if (report.outcome == unittests::RunOutcome::Threw) {
        std::cerr << report.culprit << " threw: " << report.error << "\n";
    } else if (report.outcome == unittests::RunOutcome::TimedOut) {
        std::cerr << report.culprit << " had not reported after " << report.framesRun
                  << " frames\n";
    }
    std::cout << passed << " of " << report.editTests.size() << " edit-mode test(s) passed\n";
    if (report.playTestCount > 0) {
        std::cout << report.playTestCount << " play-mode test(s) not run\n";
    }
    for (const std::filesystem::path& file : report.resultFiles) {
        std::cout << "results: " << file.string() << "\n";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        return kBadCommandLine;
    }
    if (options->help) {
        std::cout << kUsage;
        return 0;
    }
    // Done before the engine and the manager are built, so neither can have used the default
    // folder by then.
    if (options->dataDir) {
        engine::Paths::SetDataFolder(*options->dataDir);
    }

    // Run() takes its engine from Engine::Current(), so this one has to exist before the run.
    engine::Engine engine(
        engine::EngineOptions{std::make_unique<engine::SteppedClock>(kFrameSeconds)});
    QvCore::UnitTest::QvUnitTestRegistry registry;
    if (options->failingSamples) {
        unittests::RegisterFailingSamples(registry);
    } else {
        unittests::RegisterPassingSamples(registry);
    }
    QvCore::UnitTest::QvUnitTestNodeManager manager(registry);
    // Delegates go to the nodes the manager holds at this point, so the samples are registered
    // first. Declared last, the runner is destroyed first, while the manager its destructor walks
    // is still alive.
    unittests::UnitTestRunner runner(manager, options->frameLimit);
    const unittests::RunReport report = runner.Run();
    Print(report);
    return unittests::ExitCodeOf(report);
}
