#pragma once
// A fresh folder under the system's temporary folder for one benchmark, removed with everything in it.
#include <cstdlib>
#include <filesystem>
#include <string>

namespace bench {

class BenchFolder {
public:
    explicit BenchFolder(const char* prefix = "pellum-bench") {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data()) != nullptr) path_ = pattern;
    }
    ~BenchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    BenchFolder(const BenchFolder&) = delete;
    BenchFolder& operator=(const BenchFolder&) = delete;
    const std::filesystem::path& path() const { return path_; }

private:
    std::filesystem::path path_;
};

} // namespace bench
