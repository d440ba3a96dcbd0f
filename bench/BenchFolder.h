#pragma once

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

namespace fs = std::filesystem;

// A fresh folder on the disk under test: $CRATELOFT_BENCH_DIR, else the system temp folder.
class BenchFolder {
public:
    BenchFolder() {
        const char* chosen = std::getenv("CRATELOFT_BENCH_DIR");
        fs::path base = chosen != nullptr ? fs::path(chosen) : fs::temp_directory_path();
        std::string pattern = (base / "crateloft-bench-XXXXXX").string();
        m_path = ::mkdtemp(pattern.data()) != nullptr ? fs::path(pattern) : fs::path();
    }
    ~BenchFolder() {
        std::error_code ignored;
        fs::remove_all(m_path, ignored);
    }
    const fs::path& Path() const { return m_path; }

private:
    fs::path m_path;
};

}  // namespace bench
