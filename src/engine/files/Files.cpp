#include "engine/files/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include "core/log/Log.h"
#include "core/time/DeviceClock.h"

namespace engine {
namespace fs = std::filesystem;

namespace {

void LogFailure(std::string_view action, const fs::path& path, int error) {
    core::Log::ErrorF("Files: {} \"{}\" failed: {}", action, path.string(), std::strerror(error));
}
void LogFailure(std::string_view action, const fs::path& path, const std::error_code& ec) {
    core::Log::ErrorF("Files: {} \"{}\" failed: {}", action, path.string(), ec.message());
}

class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;
    int get() const { return fd_; }
    // Closes now so that a failing close (a late write error) can be reported.
    int Close() {
        const int rc = ::close(fd_);
        fd_ = -1;
        return rc;
    }

private:
    int fd_;
};

template <typename Buffer> bool ReadWhole(const fs::path& path, Buffer& out) {
    FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (fd.get() < 0) {
        LogFailure("reading", path, errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) == 0) {
        if (S_ISDIR(info.st_mode)) {
            LogFailure("reading", path, EISDIR);
            return false;
        }
        if (info.st_size > 0) out.reserve(static_cast<std::size_t>(info.st_size));
    }
    char chunk[64 * 1024];
    for (;;) {
        const ssize_t n = ::read(fd.get(), chunk, sizeof chunk);
        if (n < 0) {
            if (errno == EINTR) continue;
            LogFailure("reading", path, errno);
            return false;
        }
        if (n == 0) break;
        out.insert(out.end(), chunk, chunk + n);
    }
    return true;
}

bool WriteAll(int fd, const char* data, std::size_t size) {
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

bool WriteAtomicBytes(const fs::path& path, const char* data, std::size_t size, FileAccess access) {
    const fs::path name = path.filename();
    if (name.empty()) {
        LogFailure("writing", path, EISDIR);
        return false;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;

    static std::atomic<unsigned> counter{0};
    fs::path temporary;
    int rawFd = -1;
    for (int attempt = 0; attempt < 100 && rawFd < 0; ++attempt) {
        temporary = folder / fmt::format(".{}.tmp-{}-{}", name.string(), ::getpid(), counter.fetch_add(1));
        rawFd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (rawFd < 0 && errno != EEXIST) break;
    }
    if (rawFd < 0) {
        LogFailure("writing", path, errno);
        return false;
    }
    FileDescriptor fd(rawFd);
    auto fail = [&](int error) {
        if (fd.get() >= 0) fd.Close();
        ::unlink(temporary.c_str());
        LogFailure("writing", path, error);
        return false;
    };
    // The umask only ever removes bits; owner-only must be exactly 0600 whatever it is.
    if (access == FileAccess::OwnerOnly && ::fchmod(fd.get(), 0600) != 0) return fail(errno);
    if (!WriteAll(fd.get(), data, size)) return fail(errno);
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (fd.Close() != 0) return fail(errno);
    if (::rename(temporary.c_str(), path.c_str()) != 0) return fail(errno);

    // Make the rename itself durable. Some file systems cannot sync a folder; the content is in place.
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0 && ::fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        core::Log::WarningF("Files: flushing the folder of \"{}\" failed: {}", path.string(),
                            std::strerror(errno));
    }
    return true;
}

std::string UtcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(core::DeviceClock::Current().utcNow());
    std::tm parts{};
    ::gmtime_r(&now, &parts);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
    return text;
}

} // namespace

bool Files::Exists(const fs::path& path) {
    std::error_code ec;
    return fs::exists(path, ec);
}

bool Files::IsFile(const fs::path& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

bool Files::IsFolder(const fs::path& path) {
    std::error_code ec;
    return fs::is_directory(path, ec);
}

std::optional<std::string> Files::ReadText(const fs::path& path) {
    std::string text;
    if (!ReadWhole(path, text)) return std::nullopt;
    return text;
}

std::optional<std::vector<std::uint8_t>> Files::ReadBytes(const fs::path& path) {
    std::vector<std::uint8_t> bytes;
    if (!ReadWhole(path, bytes)) return std::nullopt;
    return bytes;
}

bool Files::WriteAtomic(const fs::path& path, std::string_view data, FileAccess access) {
    return WriteAtomicBytes(path, data.data(), data.size(), access);
}

bool Files::WriteAtomic(const fs::path& path, std::span<const std::uint8_t> data, FileAccess access) {
    return WriteAtomicBytes(path, reinterpret_cast<const char*>(data.data()), data.size(), access);
}

bool Files::Delete(const fs::path& path) {
    std::error_code ec;
    fs::remove(path, ec);
    if (ec) {
        LogFailure("deleting", path, ec);
        return false;
    }
    return true;
}

bool Files::DeleteRecursive(const fs::path& path) {
    std::error_code ec;
    fs::remove_all(path, ec);
    if (ec) {
        LogFailure("deleting", path, ec);
        return false;
    }
    return true;
}

bool Files::CreateFolders(const fs::path& path, FileAccess access) {
    if (path.empty()) return false;
    const mode_t mode = access == FileAccess::OwnerOnly ? 0700 : 0777;
    fs::path current;
    for (const auto& part : path) {
        current /= part;
        if (part == current.root_path() || part.empty()) continue;
        if (::mkdir(current.c_str(), mode) == 0) continue;
        const int error = errno;
        if (error == EEXIST && IsFolder(current)) continue;
        LogFailure("creating the folder", current, error == EEXIST ? ENOTDIR : error);
        return false;
    }
    return true;
}

bool Files::Move(const fs::path& from, const fs::path& to) {
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
    int error = errno;
    if (error == EINVAL || error == ENOSYS || error == ENOTSUP) {
        // The file system cannot refuse a replacement by itself.
        if (Exists(to)) {
            LogFailure("moving to", to, EEXIST);
            return false;
        }
        if (::rename(from.c_str(), to.c_str()) == 0) return true;
        error = errno;
    }
    if (error == EXDEV) {
        std::error_code ec;
        fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::copy_symlinks, ec);
        if (!ec) fs::remove_all(from, ec);
        if (!ec) return true;
        std::error_code ignored;
        fs::remove_all(to, ignored);
        LogFailure("moving", from, ec);
        return false;
    }
    core::Log::ErrorF("Files: moving \"{}\" to \"{}\" failed: {}", from.string(), to.string(),
                      std::strerror(error));
    return false;
}

std::optional<fs::path> Files::MoveAside(const fs::path& path, std::string_view tag) {
    const std::string base = path.string() + "." + std::string(tag) + "-" + UtcStamp();
    for (int n = 1; n < 1000; ++n) {
        fs::path candidate = n == 1 ? fs::path(base) : fs::path(fmt::format("{}-{}", base, n));
        if (Exists(candidate)) continue;
        if (::renameat2(AT_FDCWD, path.c_str(), AT_FDCWD, candidate.c_str(), RENAME_NOREPLACE) == 0)
            return candidate;
        if (errno == EEXIST) continue;
        if (Move(path, candidate)) return candidate;
        return std::nullopt;
    }
    LogFailure("moving aside", path, EEXIST);
    return std::nullopt;
}

std::optional<std::vector<FolderEntry>> Files::List(const fs::path& folder) {
    std::error_code ec;
    fs::directory_iterator it(folder, ec);
    if (ec) {
        LogFailure("listing", folder, ec);
        return std::nullopt;
    }
    std::vector<FolderEntry> entries;
    for (; it != fs::directory_iterator(); it.increment(ec)) {
        FolderEntry entry;
        entry.name = it->path().filename().string();
        std::error_code entryError;
        entry.isFolder = it->is_directory(entryError);
        if (!entry.isFolder && it->is_regular_file(entryError)) entry.size = it->file_size(entryError);
        entries.push_back(std::move(entry));
    }
    if (ec) {
        LogFailure("listing", folder, ec);
        return std::nullopt;
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry& a, const FolderEntry& b) { return a.name < b.name; });
    return entries;
}

} // namespace engine
