// The local game server as a program: serves on 127.0.0.1 until Ctrl+C, keeping its data and
// its certificates in a folder, and says how to point the game at it.
#include <signal.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <mutex>
#include <optional>
#include <string>

#include "tools/gameserver/GameServer.h"

namespace {

constexpr int kDefaultPort = 7430;
// The lifetime of certificates made when the data folder lacks any of the three files.
constexpr int kCertificateDays = 365;

struct Options {
    std::filesystem::path dataDir;
    int port = kDefaultPort;
    std::optional<std::filesystem::path> settings;
    std::string analyticsPath = "/analytics";
    std::optional<std::filesystem::path> files;
};

const char* kUsage =
    "usage: crateloft-gameserver [options]\n"
    "  --data-dir DIR        players, consents, uploads and certificates (default\n"
    "                        $XDG_DATA_HOME/crateloft-gameserver or ~/.local/share/...)\n"
    "  --port N              the port on 127.0.0.1 (default 7430)\n"
    "  --settings FILE       the settings document to serve (a JSON object)\n"
    "  --analytics-path P    where the analytics collector listens (default /analytics)\n"
    "  --files DIR           serve the files under DIR at /files/ (pictures, web resources)\n"
    "  --help                this list\n";

std::filesystem::path DefaultDataDir() {
    // An empty XDG_DATA_HOME counts as unset. Without HOME either, the folder is relative to the
    // current directory.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data) {
        return std::filesystem::path(data) / "crateloft-gameserver";
    }
    const char* home = std::getenv("HOME");
    return std::filesystem::path(home ? home : ".") / ".local/share/crateloft-gameserver";
}

// An option whose value is missing matches none of the branches that need one, so it ends in the
// last branch like an unknown option: usage on stderr and no result.
std::optional<Options> ParseOptions(int argc, char** argv) {
    Options options;
    options.dataDir = DefaultDataDir();
    for (int i = 1; i < argc; ++i) {
        const std::string option = argv[i];
        const bool hasValue = i + 1 < argc;
        if (option == "--data-dir" && hasValue) {
            options.dataDir = argv[++i];
        } else if (option == "--port" && hasValue) {
            char* end = nullptr;
            const long port = std::strtol(argv[++i], &end, 10);
            // "80x" stops at the "x" and is refused; an empty value parses as 0 and is out of
            // range. 0 is refused too, so the port is always a fixed one.
            if (*end != '\0' || port < 1 || port > 65535) {
                std::cerr << "--port needs a number from 1 to 65535\n";
                return std::nullopt;
            }
            options.port = static_cast<int>(port);
        } else if (option == "--settings" && hasValue) {
            options.settings = argv[++i];
        } else if (option == "--analytics-path" && hasValue && argv[i + 1][0] == '/') {
            // Only a value that starts with "/" gets here; any other prints the usage.
            options.analyticsPath = argv[++i];
        } else if (option == "--files" && hasValue) {
            options.files = argv[++i];
        } else if (option == "--help") {
            std::cout << kUsage;
            std::exit(0);
        } else {
            std::cerr << kUsage;
            return std::nullopt;
        }
    }
    return options;
}

// The settings file's document, with "gameID" and an "updated_on" of now unless it has them.
std::optional<gameserver::Json> ReadSettings(const std::filesystem::path& file, std::int64_t now) {
    std::ifstream stream(file);
    // Parsing does not throw: a missing, empty or malformed file gives a value that is not an
    // object and is reported below.
    gameserver::Json settings = gameserver::Json::parse(stream, nullptr, false);
    if (!stream || !settings.is_object()) {
        std::cerr << file << " is not a JSON object\n";
        return std::nullopt;
    }
    gameserver::Json document = gameserver::GameServer::DefaultSettings(now);
    // The file's top-level keys replace the defaults of the same name. A nested object is replaced
    // whole, not merged.
    document.update(settings);
    return document;
}

// Every regular file under the folder, served at its path relative to the folder.
void ServeFolder(gameserver::GameServer& server, const std::filesystem::path& folder) {
    // Throws when the folder cannot be opened, which main reports before it exits with 1.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) {
            continue;
        }
        // The contents are read into memory once, so later changes in the folder show only after a
        // restart.
        std::ifstream stream(entry.path(), std::ios::binary);
        std::string bytes((std::istreambuf_iterator<char>(stream)),
                          std::istreambuf_iterator<char>());
        // `DIR/img/a.png` becomes "img/a.png", with forward slashes.
        server.SetFile(std::filesystem::relative(entry.path(), folder).generic_string(),
                       std::move(bytes));
    }
}

}  // namespace

// Exits with 0 after a stop signal or --help, 1 when starting up fails and 2 for bad options.
int main(int argc, char** argv) {
    const std::optional<Options> options = ParseOptions(argc, argv);
    if (!options) {
        return 2;
    }
    // Ctrl+C and termination are waited for below; the server's threads never see them.
    sigset_t stopSignals;
    // New threads inherit the signal mask, so the signals must be blocked before GameServer is
    // constructed. If they were not, SIGINT would end the process by its default action, without
    // running destructors, instead of waking sigwait.
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    try {
        // The folder has to exist before the certificates are written into it.
        std::filesystem::create_directories(options->dataDir);
        // This replaces the permissions of an existing folder as well: group and others lose their
        // access to it.
        std::filesystem::permissions(options->dataDir, std::filesystem::perms::owner_all);
        gameserver::GameServerOptions server;
        server.certificates = gameserver::Certificates::In(options->dataDir, "gameserver");
        // Existing files are reused, so a game that already trusts this authority keeps working
        // after a restart.
        if (!server.certificates.Exist()) {
            server.certificates =
                gameserver::Certificates::Make(options->dataDir, "gameserver", kCertificateDays);
        }
        server.database = options->dataDir / "gameserver.db";
        server.port = options->port;
        server.analyticsPath = options->analyticsPath;
        server.recordRequests = false;
        if (options->settings) {
            // Milliseconds since the Unix epoch, handed on to the default settings.
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 std::chrono::system_clock::now().time_since_epoch())
                                 .count();
            std::optional<gameserver::Json> settings = ReadSettings(*options->settings, now);
            // ReadSettings has already printed the reason.
            if (!settings) {
                return 1;
            }
            server.settings = std::move(*settings);
        }
        // The callback holds the mutex through a shared pointer, so copies of it lock the same one
        // and lines logged from different threads do not mix.
        auto output = std::make_shared<std::mutex>();
        server.log = [output](const std::string& line) {
            std::lock_guard lock(*output);
            std::cout << line << std::endl;
        };
        // `server` is moved from here on; the code below reads `options` instead.
        gameserver::GameServer gameServer(std::move(server));
        if (options->files) {
            // The files are added before the address is printed, so whoever waits for that line
            // finds them in place.
            ServeFolder(gameServer, *options->files);
        }
        const std::string host = gameServer.HostSetting();
        std::cout << "Game server on https://" << host << "/ (analytics at https://" << host
                  << options->analyticsPath << "), data in " << options->dataDir.string()
                  << "\nPoint the game at it with:\n  CRATELOFT_SERVER_LIVE_HOST=" << host
                  << " CRATELOFT_SERVER_TEST_HOST=" << host << " CRATELOFT_SERVER_CA="
                  << gameserver::Certificates::In(options->dataDir, "gameserver").caFile.string()
                  << "\nCtrl+C stops it." << std::endl;
        int signal = 0;
        // Blocks until SIGINT or SIGTERM arrives. gameServer is then destroyed at the end of the
        // try block, after "Stopping." is printed.
        sigwait(&stopSignals, &signal);
        std::cout << "Stopping." << std::endl;
    } catch (const std::exception& error) {
        std::cerr << "crateloft-gameserver: " << error.what() << "\n";
        return 1;
    }
    return 0;
}
