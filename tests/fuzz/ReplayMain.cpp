// Feeds every file of the given folders (a missing folder is empty) to the target's entry point,
// in name order, as libFuzzer would; an input that ends the run has its name printed.
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz/FuzzCheck.h"

namespace {

// Path of the input being replayed, kept global because a signal handler is handed nothing but the
// signal number.
std::string g_current;

// Uses write rather than stdio, which may not be called from a handler that can interrupt
// anything. The lengths are explicit, and the prefix leaves out its closing zero byte.
extern "C" void PrintCurrentInput(int signal) {
    const char prefix[] = "\nwhile replaying ";
    (void)!::write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!::write(STDERR_FILENO, g_current.data(), g_current.size());
    (void)!::write(STDERR_FILENO, "\n", 1);
    // With the default action back in place, the raised signal ends the process as it would have
    // without the handler, so the caller still sees a crash.
    std::signal(signal, SIG_DFL);
    std::raise(signal);
}

std::vector<std::filesystem::path> InputsOf(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> inputs;
    // The check comes first because directory_iterator throws on a folder that is missing.
    // Subfolders are not entered.
    if (std::filesystem::is_directory(folder)) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.is_regular_file()) {
                inputs.push_back(entry.path());
            }
        }
    }
    // A directory is listed in no fixed order, so sorting keeps runs alike.
    std::sort(inputs.begin(), inputs.end());
    return inputs;
}

}  // namespace

int main(int argc, char** argv) {
    for (const int signal : {SIGABRT, SIGSEGV, SIGFPE, SIGILL}) {
        std::signal(signal, PrintCurrentInput);
    }
    std::size_t replayed = 0;
    for (int i = 1; i < argc; ++i) {
        for (const std::filesystem::path& input : InputsOf(argv[i])) {
            std::ifstream in(input, std::ios::binary);
            const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                                  std::istreambuf_iterator<char>()};
            g_current = input.string();
            LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
            ++replayed;
        }
    }
    std::printf("replayed %zu inputs\n", replayed);
    // A run that found no input fails, so a mistyped folder cannot pass.
    return replayed > 0 ? 0 : 1;
}
