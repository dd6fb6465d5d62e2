#pragma once
// One game per data folder: an exclusive lock on a file in the folder, held while this object lives.
// Two games writing the same stores and preferences would undo each other's progress; the second one
// is told which folder is taken and stops. The lock goes with the process, however it ends.
#include <filesystem>

namespace engine {

class DataFolderLock {
public:
    static constexpr const char* kFileName = "pellum.lock";

    DataFolderLock() = default;
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    // False (with one log line naming the folder) when another game holds it or the lock file cannot
    // be made. The folder must exist.
    bool Acquire(const std::filesystem::path& folder);
    void Release();
    bool Held() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

} // namespace engine
