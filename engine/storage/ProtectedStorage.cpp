/*
 * Keeps secret strings in a map and mirrors them to a JSON object in a file meant for its owner
 * alone. The constructor loads the file once, and lookups then read the map. A change alters the
 * map first and then rewrites the complete file, so after a failed write the map is ahead of the
 * disk until a later write succeeds.
 */
#include "engine/storage/ProtectedStorage.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"
#include "engine/storage/Files.h"
#include "engine/storage/Paths.h"
#include "engine/storage/QuotedPath.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

constexpr fs::perms kOwnerOnlyFile = fs::perms::owner_read | fs::perms::owner_write;
constexpr fs::perms kOwnerOnlyFolder = fs::perms::owner_all;

// A folder made by an older build, or by hand, may be open to others.
void MakeOwnerOnly(const fs::path& folder) {
    std::error_code error;
    const fs::perms now = fs::status(folder, error).permissions();
    // Masks out the owner's bits to see whether others remain: 0755 leaves 055 and is tightened to
    // 0700, while 0700 or 0500 leaves nothing and is not touched.
    if (error || (now & ~kOwnerOnlyFolder) == fs::perms::none) {
        return;
    }
    fs::permissions(folder, kOwnerOnlyFolder, fs::perm_options::replace, error);
    // A failure is logged but not passed on, so loading and writing continue.
    if (error) {
        Log::Error("ProtectedStorage: cannot make " + QuotedPath(folder) +
                   " owner-only: " + error.message());
    }
}

}  // namespace

ProtectedStorage::ProtectedStorage(fs::path file) : m_file(std::move(file)) {
    Load();
}

fs::path ProtectedStorage::DefaultFile() {
    return Paths::DataFolder() / "protected" / "credentials.json";
}

std::string ProtectedStorage::GetString(std::string_view key, std::string_view defaultValue) const {
    auto found = m_values.find(key);
    return found != m_values.end() ? found->second : std::string(defaultValue);
}

bool ProtectedStorage::HasKey(std::string_view key) const {
    return m_values.contains(key);
}

bool ProtectedStorage::SetString(std::string_view key, std::string value) {
    m_values.insert_or_assign(std::string(key), std::move(value));
    return Write();
}

bool ProtectedStorage::DeleteKey(std::string_view key) {
    auto found = m_values.find(key);
    if (found == m_values.end()) {
        // Nothing changed in memory, so the file is not rewritten.
        return true;
    }
    m_values.erase(found);
    return Write();
}

bool ProtectedStorage::DeleteAll() {
    m_values.clear();
    return Write();
}

// Parse errors are not logged as they come: their messages quote the text, which holds secrets.
void ProtectedStorage::Load() {
    // The folder is tightened before the file is read, and only if it exists; loading does not
    // create it. A bare file name has no parent path, and then no folder's permissions are
    // changed.
    if (!m_file.parent_path().empty() && Files::DirectoryExists(m_file.parent_path())) {
        MakeOwnerOnly(m_file.parent_path());
    }
    if (!Files::FileExists(m_file)) {
        // No file yet is the normal first start, so nothing is logged.
        return;
    }
    std::optional<std::string> text = Files::ReadText(m_file);
    if (!text) {
        Log::Error("ProtectedStorage: cannot read " + QuotedPath(m_file) + "; starting empty");
        return;
    }
    // With exceptions off, malformed text gives a discarded value, which is not an object. It
    // therefore takes the same branch as valid JSON of another shape, such as [1].
    nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object()) {
        std::optional<fs::path> aside = Files::SetAside(m_file, "corrupt");
        Log::Error("ProtectedStorage: " + QuotedPath(m_file) +
                   " is not a valid credentials file; " +
                   (aside ? "it was kept as " + QuotedPath(*aside) : "it could not be set aside") +
                   " and the storage starts empty");
        return;
    }
    for (const auto& [key, value] : document.items()) {
        // Entries of other types are skipped. Write saves the map alone, so the next one drops
        // them from the file.
        if (value.is_string()) {
            m_values.insert_or_assign(key, value.get<std::string>());
        }
    }
}

bool ProtectedStorage::Write() const {
    const fs::path folder = Files::FolderOf(m_file);
    if (!Files::CreateDirectory(folder, kOwnerOnlyFolder)) {
        return false;
    }
    if (!m_file.parent_path().empty()) {
        // The mode passed above is for creating the folder; this also covers one that already
        // existed with wider access.
        MakeOwnerOnly(folder);
    }
    std::string text;
    try {
        // The whole map becomes text before the file is touched. A string that is not valid UTF-8
        // makes dump throw, and the previous file contents stay.
        text = nlohmann::json(m_values).dump();
    } catch (const nlohmann::json::exception&) {
        Log::Error("ProtectedStorage: a value is not valid UTF-8; nothing was written");
        return false;
    }
    if (!Files::WriteText(m_file, text, kOwnerOnlyFile)) {
        Log::Error("ProtectedStorage: the change is kept in memory only");
        return false;
    }
    return true;
}

}  // namespace engine
