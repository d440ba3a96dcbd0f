#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace engine {

// Secrets such as the server credentials, by key, in their own owner-only file (mode 0600; its
// folder 0700 when created here). Every change is written at once, atomically. Values never
// reach the log, not even in errors; keys may. Main thread only.
class ProtectedStorage {
public:
    // Reads the file when it exists. A file that cannot be parsed is kept as
    // "<file>.corrupt-<n>" and the storage starts empty, with an error logged.
    explicit ProtectedStorage(std::filesystem::path file = DefaultFile());

    // "protected/credentials.json" in the data folder.
    static std::filesystem::path DefaultFile();

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const;
    bool HasKey(std::string_view key) const;
    // Each change applies in memory at once; true when it also reached the file.
    bool SetString(std::string_view key, std::string value);
    bool DeleteKey(std::string_view key);
    bool DeleteAll();

    const std::filesystem::path& File() const { return m_file; }

private:
    void Load();
    bool Write() const;

    std::filesystem::path m_file;
    std::map<std::string, std::string, std::less<>> m_values;
};

}  // namespace engine
