/*
 * Reads, replaces, moves and lists files through POSIX calls and std::filesystem, reporting
 * failures as return values. A write runs CreateTempFile, FillAndClose, rename and SyncFolder in
 * that order, so the target name does not point at new content before that content is on disk.
 * Move renames and syncs the folders, or falls back to CopyThenDelete across file systems.
 * SetAside builds on Move. The one piece of shared state is the atomic counter behind temporary
 * names.
 */
#include "engine/storage/Files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/storage/QuotedPath.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

// With the process id, keeps temporary names apart between threads and processes; atomic because
// writers may run at once.
std::atomic<unsigned> g_tempCounter{0};

bool Fail(std::string_view action, const fs::path& path, int error) {
    Log::Error("Files: cannot " + std::string(action) + " " + QuotedPath(path) + ": " +
               std::strerror(error));
    return false;
}

bool Fail(std::string_view action, const fs::path& path, const std::error_code& error) {
    Log::Error("Files: cannot " + std::string(action) + " " + QuotedPath(path) + ": " +
               error.message());
    return false;
}

mode_t ModeBits(fs::perms mode) {
    return static_cast<mode_t>(mode & fs::perms::mask);
}

// write may accept fewer bytes than asked, so the loop goes on from the count so far: 10 bytes
// taken as 6 and 4 need two passes. An interrupted call is repeated; an empty span succeeds
// without a call.
bool WriteAll(int fd, std::span<const std::uint8_t> bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        ssize_t count = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return false;
        }
        written += static_cast<std::size_t>(count);
    }
    return true;
}

// A rename lives in the folder's own data, so syncing the file alone would not make the new name
// survive a crash.
bool SyncFolder(const fs::path& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return Fail("open folder", folder, errno);
    }
    bool synced = ::fsync(fd) == 0;
    int error = errno;
    ::close(fd);
    return synced || Fail("sync folder", folder, error);
}

// A fresh temporary file next to `file`, opened for writing; -1 when none can be created.
int CreateTempFile(const fs::path& file, fs::perms mode, fs::path& temp) {
    // A name left by an earlier process with the same id gives EEXIST, and the next counter value
    // is tried; other errors end the loop at once. For save.db, process 412 and counter 3 the name
    // is .save.db.tmp-412-3.
    for (int attempt = 0; attempt < 8; ++attempt) {
        std::string name(1, '.');
        name += file.filename().native();
        name +=
            ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(g_tempCounter.fetch_add(1));
        temp = Files::FolderOf(file) / name;
        int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, ModeBits(mode));
        if (fd >= 0 || errno != EEXIST) {
            return fd;
        }
    }
    return -1;
}

// Writes and syncs the temporary file and closes it; false with errno set on failure.
bool FillAndClose(int fd, std::span<const std::uint8_t> bytes) {
    // The sync comes before the caller's rename; otherwise a crash could leave the final name on
    // content that had not reached the disk.
    bool filled = WriteAll(fd, bytes) && ::fsync(fd) == 0;
    int error = errno;
    bool closed = ::close(fd) == 0;
    // close also runs after a failure and may change errno, so the first error is put back.
    if (!filled) {
        errno = error;
    }
    return filled && closed;
}

// Deletes the source after the copy is on disk, so a failed copy leaves it in place. The whole
// file passes through memory, and its permission bits are handed on as the mode.
bool CopyThenDelete(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::perms mode = fs::status(from, error).permissions();
    std::optional<std::vector<std::uint8_t>> bytes = Files::ReadBytes(from);
    return !error && bytes && Files::WriteBytes(to, *bytes, mode) && Files::Delete(from);
}

}  // namespace

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const fs::path& file) {
    int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail("open", file, errno);
        return std::nullopt;
    }
    std::vector<std::uint8_t> bytes;
    std::uint8_t chunk[65536];
    for (;;) {
        ssize_t count = ::read(fd, chunk, sizeof chunk);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            int error = errno;
            ::close(fd);
            if (count < 0) {
                Fail("read", file, error);
                return std::nullopt;
            }
            return bytes;
        }
        bytes.insert(bytes.end(), chunk, chunk + count);
    }
}

std::optional<std::string> Files::ReadText(const fs::path& file) {
    std::optional<std::vector<std::uint8_t>> bytes = ReadBytes(file);
    if (!bytes) {
        return std::nullopt;
    }
    return std::string(bytes->begin(), bytes->end());
}

bool Files::WriteBytes(const fs::path& file, std::span<const std::uint8_t> bytes, fs::perms mode) {
    fs::path temp;
    int fd = CreateTempFile(file, mode, temp);
    if (fd < 0) {
        return Fail("create a temporary file for", file, errno);
    }
    if (!FillAndClose(fd, bytes)) {
        int error = errno;
        ::unlink(temp.c_str());
        return Fail("write", file, error);
    }
    if (::rename(temp.c_str(), file.c_str()) != 0) {
        int error = errno;
        ::unlink(temp.c_str());
        return Fail("replace", file, error);
    }
    // The rename has already happened here: false means the new content is in place but may not
    // survive a crash.
    return SyncFolder(Files::FolderOf(file));
}

bool Files::WriteText(const fs::path& file, std::string_view text, fs::perms mode) {
    const auto* data = reinterpret_cast<const std::uint8_t*>(text.data());
    return WriteBytes(file, std::span<const std::uint8_t>(data, text.size()), mode);
}

bool Files::FileExists(const fs::path& file) {
    std::error_code error;
    return fs::is_regular_file(file, error);
}

bool Files::DirectoryExists(const fs::path& folder) {
    std::error_code error;
    return fs::is_directory(folder, error);
}

bool Files::Move(const fs::path& from, const fs::path& to) {
    std::error_code error;
    fs::rename(from, to, error);
    if (error == std::errc::cross_device_link) {
        return CopyThenDelete(from, to);
    }
    if (error) {
        return Fail("move " + QuotedPath(from) + " to", to, error);
    }
    // The target folder goes first, and a failure there does not skip the source folder. From a/x
    // to b/x syncs b and a; from a/x to a/y syncs a once.
    bool synced = SyncFolder(Files::FolderOf(to));
    return (Files::FolderOf(from) == Files::FolderOf(to) || SyncFolder(Files::FolderOf(from))) &&
           synced;
}

bool Files::Delete(const fs::path& path) {
    std::error_code error;
    fs::remove(path, error);
    return !error || Fail("delete", path, error);
}

bool Files::CreateDirectory(const fs::path& path, fs::perms mode) {
    // For "a/b/" parent_path is "a/b" itself; without this step create_directories would make the
    // folder and mkdir's mode would have no effect.
    const fs::path folder = path.has_filename() ? path : path.parent_path();
    std::error_code error;
    fs::path parent = folder.parent_path();
    if (!parent.empty() && !fs::create_directories(parent, error) && error) {
        return Fail("create folder", parent, error);
    }
    if (::mkdir(folder.c_str(), ModeBits(mode)) != 0 && errno != EEXIST) {
        return Fail("create folder", folder, errno);
    }
    // EEXIST may come from a plain file at the path, hence the check.
    return DirectoryExists(folder) || Fail("create folder", folder, EEXIST);
}

std::vector<fs::path> Files::ListFiles(const fs::path& folder) {
    std::vector<fs::path> files;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        // Kept apart from the loop's error, so an entry whose type cannot be read is skipped
        // without ending the listing.
        std::error_code typeError;
        if (it->is_regular_file(typeError)) {
            files.push_back(it->path());
        }
    }
    if (error) {
        Fail("list", folder, error);
        return {};
    }
    std::sort(files.begin(), files.end());
    return files;
}

fs::path Files::FolderOf(const fs::path& file) {
    fs::path folder = file.parent_path();
    return folder.empty() ? fs::path(".") : folder;
}

std::optional<std::int64_t> Files::LastWriteTimeMs(const fs::path& path) {
    std::error_code error;
    fs::file_time_type time = fs::last_write_time(path, error);
    if (error) {
        Fail("read the time of", path, error);
        return std::nullopt;
    }
    auto sinceEpoch = std::chrono::file_clock::to_sys(time).time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(sinceEpoch).count();
}

std::optional<fs::path> Files::SetAside(const fs::path& file, std::string_view tag) {
    for (int n = 1;; ++n) {
        fs::path aside = file;
        aside += '.';
        aside += tag;
        aside += '-';
        aside += std::to_string(n);
        struct stat taken {};
        // lstat does not follow links, so a dangling link counts as taken too.
        if (::lstat(aside.c_str(), &taken) == 0) {
            continue;
        }
        // Only ENOENT shows a free name; another error ends the search, which could otherwise run
        // on without end.
        if (errno != ENOENT || !Move(file, aside)) {
            Log::Error("Files: cannot set " + QuotedPath(file) + " aside");
            return std::nullopt;
        }
        return aside;
    }
}

}  // namespace engine
