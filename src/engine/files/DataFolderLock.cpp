/*
 * Takes an flock on a file in the folder and keeps its descriptor open for as long as the lock is
 * held. The descriptor is stored only once the lock is granted, and both the destructor and a new
 * Acquire go through Release.
 */
#include "engine/files/DataFolderLock.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "core/log/Log.h"

namespace engine {

DataFolderLock::~DataFolderLock() {
    Release();
}

bool DataFolderLock::Acquire(const std::filesystem::path& folder) {
    Release();
    const auto file = folder / kFileName;
    const int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        core::Log::ErrorF("The data folder {} cannot be locked: {}", folder.string(), std::strerror(errno));
        return false;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, since close may overwrite errno and the message depends on it.
        const int error = errno;
        ::close(fd);
        if (error == EWOULDBLOCK)
            core::Log::ErrorF("The data folder {} is in use by another Pellum game; only one game may use a "
                              "data folder at a time",
                              folder.string());
        else
            core::Log::ErrorF("The data folder {} cannot be locked: {}", folder.string(), std::strerror(error));
        return false;
    }
    fd_ = fd;
    return true;
}

void DataFolderLock::Release() {
    if (fd_ < 0) return;
    ::flock(fd_, LOCK_UN);
    ::close(fd_);
    // Makes Held false and a repeated Release do nothing.
    fd_ = -1;
}

} // namespace engine
