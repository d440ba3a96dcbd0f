#pragma once

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

namespace storage_test {

using TempFolder = testing_support::TempFolder;

// The permission bits of a file or folder.
inline unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    ::stat(path.c_str(), &info);
    return info.st_mode & 07777;
}

// While alive, the process may not write files past `bytes` (RLIMIT_FSIZE): writes fail with
// EFBIG as on a full disk, also for root. SIGXFSZ is ignored meanwhile.
class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &m_previousLimit);
        struct sigaction ignore {};
        ignore.sa_handler = SIG_IGN;
        ::sigaction(SIGXFSZ, &ignore, &m_previousAction);
        rlimit limit = m_previousLimit;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~ScopedFileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &m_previousLimit);
        ::sigaction(SIGXFSZ, &m_previousAction, nullptr);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit m_previousLimit{};
    struct sigaction m_previousAction {};
};

using testing_support::ScopedEnv;

// A forked child that runs `work(ackFd)` forever, writing one int32 acknowledgement per step to
// the pipe; the parent reads acknowledgements and kills it with SIGKILL. No sleeps.
class KilledChild {
public:
    template <typename Work>
    explicit KilledChild(Work work) {
        int fds[2];
        if (::pipe(fds) != 0) {
            ADD_FAILURE() << "pipe failed";
            return;
        }
        m_pid = ::fork();
        if (m_pid < 0) {
            ADD_FAILURE() << "fork failed";
        }
        if (m_pid == 0) {
            ::close(fds[0]);
            work(fds[1]);
            ::_exit(2);
        }
        ::close(fds[1]);
        m_readFd = fds[0];
    }
    ~KilledChild() { Kill(); }
    KilledChild(const KilledChild&) = delete;
    KilledChild& operator=(const KilledChild&) = delete;

    // The next acknowledgement, or nothing when the child stopped.
    std::optional<std::int32_t> ReadAck() {
        std::int32_t value = 0;
        std::size_t got = 0;
        while (got < sizeof value) {
            ssize_t count =
                ::read(m_readFd, reinterpret_cast<char*>(&value) + got, sizeof value - got);
            if (count <= 0) {
                return std::nullopt;
            }
            got += static_cast<std::size_t>(count);
        }
        return value;
    }

    // Kills with SIGKILL and reaps; true when the child died of that signal.
    bool Kill() {
        if (m_pid <= 0) {
            return false;
        }
        ::kill(m_pid, SIGKILL);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        ::close(m_readFd);
        m_pid = -1;
        return WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
    }

private:
    pid_t m_pid = -1;
    int m_readFd = -1;
};

inline bool WriteAck(int fd, std::int32_t value) {
    return ::write(fd, &value, sizeof value) == static_cast<ssize_t>(sizeof value);
}

}  // namespace storage_test
