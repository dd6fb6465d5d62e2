#include "engine/files/Files.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <optional>

#include <fcntl.h>
#include <signal.h>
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

// The pid in a name of that form, if it is one.
std::optional<long> TemporaryOwner(const std::string& name) {
    if (name.size() < 2 || name[0] != '.') return std::nullopt;
    const auto tmp = name.rfind(".tmp-");
    if (tmp == std::string::npos || tmp < 2) return std::nullopt;
    const auto dash = name.find('-', tmp + 5);
    if (dash == std::string::npos || dash == tmp + 5 || dash + 1 == name.size()) return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t to) {
        return std::all_of(name.begin() + static_cast<long>(from), name.begin() + static_cast<long>(to),
                           [](char c) { return c >= '0' && c <= '9'; });
    };
    if (!digits(tmp + 5, dash) || !digits(dash + 1, name.size()) || dash - (tmp + 5) > 9) return std::nullopt;
    return std::stol(name.substr(tmp + 5, dash - (tmp + 5)));
}

bool ProcessRunning(long pid) {
    if (pid == ::getpid()) return true;
    return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
}

// A fresh name in the folder of `path` for a file that is renamed onto `path` once complete.
fs::path TemporaryName(const fs::path& path) {
    static std::atomic<unsigned> counter{0};
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    return folder / fmt::format(".{}.tmp-{}-{}", path.filename().string(), ::getpid(), counter.fetch_add(1));
}

// A new empty file next to `path` (named in `temporary`), open for writing with the access's mode; -1
// (after logging) on failure.
int OpenTemporary(const fs::path& path, FileAccess access, fs::path& temporary) {
    if (path.filename().empty()) {
        LogFailure("writing", path, EISDIR);
        return -1;
    }
    const mode_t mode = access == FileAccess::OwnerOnly ? 0600 : 0666;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temporary = TemporaryName(path);
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
        LogFailure("writing", path, errno);
        return -1;
    }
    // The umask only ever removes bits; owner-only must be exactly 0600 whatever it is.
    if (access == FileAccess::OwnerOnly && ::fchmod(fd, 0600) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(temporary.c_str());
        LogFailure("writing", path, error);
        return -1;
    }
    return fd;
}

// A new file next to `path` holding the data, flushed to disk; absent (after logging) on failure.
std::optional<fs::path> WriteTemporary(const fs::path& path, const char* data, std::size_t size,
                                       FileAccess access) {
    fs::path temporary;
    FileDescriptor fd(OpenTemporary(path, access, temporary));
    if (fd.get() < 0) return std::nullopt;
    auto fail = [&](int error) -> std::optional<fs::path> {
        if (fd.get() >= 0) fd.Close();
        ::unlink(temporary.c_str());
        LogFailure("writing", path, error);
        return std::nullopt;
    };
    if (!WriteAll(fd.get(), data, size)) return fail(errno);
    if (::fsync(fd.get()) != 0) return fail(errno);
    if (fd.Close() != 0) return fail(errno);
    return temporary;
}

bool RenameTemporary(const fs::path& temporary, const fs::path& path) {
    if (::rename(temporary.c_str(), path.c_str()) == 0) return true;
    const int error = errno;
    ::unlink(temporary.c_str());
    LogFailure("writing", path, error);
    return false;
}

// Make the renames in the folder durable. Some file systems cannot sync a folder; the content is in place.
void FlushFolderOf(const fs::path& path) {
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    FileDescriptor dir(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (dir.get() >= 0 && ::fsync(dir.get()) != 0 && errno != EINVAL && errno != ENOTSUP) {
        core::Log::WarningF("Files: flushing the folder of \"{}\" failed: {}", path.string(),
                            std::strerror(errno));
    }
}

bool WriteAtomicBytes(const fs::path& path, const char* data, std::size_t size, FileAccess access) {
    const auto temporary = WriteTemporary(path, data, size, access);
    if (!temporary || !RenameTemporary(*temporary, path)) return false;
    FlushFolderOf(path);
    return true;
}

// `link` becomes one more name of the file at `existing`, replacing whatever it named. False (quietly)
// when the file system cannot do it; the caller falls back.
bool LinkOver(const fs::path& existing, const fs::path& link) {
    // Already a name of it: a rename between two names of one file would leave the temporary behind.
    struct stat from {};
    struct stat to {};
    if (::stat(existing.c_str(), &from) == 0 && ::lstat(link.c_str(), &to) == 0 && from.st_dev == to.st_dev &&
        from.st_ino == to.st_ino)
        return true;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const fs::path temporary = TemporaryName(link);
        if (::link(existing.c_str(), temporary.c_str()) != 0) {
            if (errno == EEXIST) continue;
            return false;
        }
        if (::rename(temporary.c_str(), link.c_str()) == 0) return true;
        ::unlink(temporary.c_str());
        return false;
    }
    return false;
}

// Writes the data over the file `keep` names, whose content is being replaced anyway, when that file is
// ours alone: a plain file with no other name, not the one at `path`. Flushed like a new temporary.
// False when it cannot be used; it is left as it was unless the disk failed half way.
bool RewriteInPlace(const fs::path& keep, const fs::path& path, const char* data, std::size_t size,
                    FileAccess access) {
    FileDescriptor fd(::open(keep.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC));
    if (fd.get() < 0) return false;
    struct stat kept {};
    struct stat replaced {};
    if (::fstat(fd.get(), &kept) != 0 || !S_ISREG(kept.st_mode) || kept.st_nlink != 1) return false;
    if (::stat(path.c_str(), &replaced) == 0 && replaced.st_dev == kept.st_dev &&
        replaced.st_ino == kept.st_ino)
        return false;
    if (access == FileAccess::OwnerOnly && ::fchmod(fd.get(), 0600) != 0) return false;
    // Room for the data first, so that a full disk (or a size limit) leaves the old content as it is.
    if (size > 0 && ::fallocate(fd.get(), 0, 0, static_cast<off_t>(size)) != 0) return false;
    if (!WriteAll(fd.get(), data, size) || ::ftruncate(fd.get(), static_cast<off_t>(size)) != 0 ||
        ::fsync(fd.get()) != 0)
        return false;
    return fd.Close() == 0;
}

// The complete, flushed `temporary` becomes `path`, and `keep` the replaced file or the new one.
bool PlaceKeeping(const fs::path& temporary, const fs::path& path, const fs::path& keep, KeepAs kept,
                  const char* data, std::size_t size, FileAccess access) {
    if (kept == KeepAs::Replaced && Files::IsFile(path) && !LinkOver(path, keep) &&
        ::rename(path.c_str(), keep.c_str()) != 0) {
        // Without links the replaced file moves over instead; failing that, the write still goes on.
        LogFailure("keeping the replaced file as", keep, errno);
    }
    if (!RenameTemporary(temporary, path)) return false;
    if (kept == KeepAs::Written && !LinkOver(path, keep)) {
        // Without links the copy is written out after all (a failure is logged on the way).
        if (const auto copy = WriteTemporary(keep, data, size, access)) RenameTemporary(*copy, keep);
    }
    return true;
}

bool WriteAtomicKeepingBytes(const fs::path& path, const fs::path& keep, KeepAs kept, const char* data,
                             std::size_t size, FileAccess access) {
    // The cheap way: the file `keep` names is rewritten and swapped with the replaced one, so no file is
    // made or dropped. Some file systems cannot swap two names; after the first refusal this process
    // takes the way below.
    static std::atomic<bool> cannotSwap{false};
    if (kept == KeepAs::Replaced && !cannotSwap && Files::IsFile(path) &&
        RewriteInPlace(keep, path, data, size, access)) {
        if (::renameat2(AT_FDCWD, keep.c_str(), AT_FDCWD, path.c_str(), RENAME_EXCHANGE) == 0) return true;
        if (errno == EINVAL || errno == ENOSYS || errno == ENOTSUP) cannotSwap = true;
        // The new data stands in `keep` for now: it is the temporary of the usual way.
        const fs::path temporary = TemporaryName(path);
        if (::rename(keep.c_str(), temporary.c_str()) == 0)
            return PlaceKeeping(temporary, path, keep, kept, data, size, access);
    }
    const auto temporary = WriteTemporary(path, data, size, access);
    return temporary && PlaceKeeping(*temporary, path, keep, kept, data, size, access);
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

bool Files::WriteAtomicKeeping(const fs::path& path, const fs::path& keep, KeepAs kept, std::string_view data,
                               FileAccess access) {
    return WriteAtomicKeepingBytes(path, keep, kept, data.data(), data.size(), access);
}

AtomicFileWriter::AtomicFileWriter(const fs::path& path, FileAccess access)
    : path_(path), fd_(OpenTemporary(path, access, temporary_)) {}

AtomicFileWriter::~AtomicFileWriter() {
    Abandon();
}

void AtomicFileWriter::Abandon() {
    if (fd_ < 0) return;
    ::close(fd_);
    fd_ = -1;
    ::unlink(temporary_.c_str());
}

bool AtomicFileWriter::Append(std::span<const std::uint8_t> bytes) {
    if (fd_ < 0) return false;
    if (WriteAll(fd_, reinterpret_cast<const char*>(bytes.data()), bytes.size())) return true;
    LogFailure("writing", path_, errno);
    Abandon();
    return false;
}

bool AtomicFileWriter::Commit() {
    if (fd_ < 0) {
        core::Log::ErrorF("Files: \"{}\" was not written", path_.string());
        return false;
    }
    const int fd = fd_;
    fd_ = -1;
    int error = ::fsync(fd) == 0 ? 0 : errno;
    if (::close(fd) != 0 && error == 0) error = errno;
    if (error != 0) {
        ::unlink(temporary_.c_str());
        LogFailure("writing", path_, error);
        return false;
    }
    if (!RenameTemporary(temporary_, path_)) return false;
    FlushFolderOf(path_);
    return true;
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

int Files::RemoveInterruptedWrites(const fs::path& folder) {
    int removed = 0;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(folder, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError)) continue;
        const auto owner = TemporaryOwner(it->path().filename().string());
        if (!owner || ProcessRunning(*owner)) continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            core::Log::WarningF("Files: removed the temporary file of an interrupted write: {}",
                                it->path().string());
        }
    }
    return removed;
}

namespace {
// The folder, and its missing parents only when it cannot be made without them: most folders asked
// for exist or lack only their last part.
bool MakeFolder(const fs::path& folder, mode_t mode) {
    if (::mkdir(folder.c_str(), mode) == 0) return true;
    int error = errno;
    if (error == ENOENT && folder.has_parent_path() && folder.parent_path() != folder) {
        if (!MakeFolder(folder.parent_path(), mode)) return false;
        if (::mkdir(folder.c_str(), mode) == 0) return true;
        error = errno;
    }
    if (error == EEXIST && Files::IsFolder(folder)) return true;
    LogFailure("creating the folder", folder, error == EEXIST ? ENOTDIR : error);
    return false;
}
} // namespace

bool Files::CreateFolders(const fs::path& path, FileAccess access) {
    if (path.empty()) return false;
    if (!MakeFolder(path, access == FileAccess::OwnerOnly ? 0700 : 0777)) return false;
    // A folder that was already there (an older game's, or one made by hand) is closed to others too;
    // only the folder itself, never the parents it sits in, and never a shared one (sticky, like /tmp)
    // or one that belongs to someone else.
    struct stat info {};
    if (access == FileAccess::OwnerOnly && ::stat(path.c_str(), &info) == 0 && (info.st_mode & 077) != 0 &&
        (info.st_mode & S_ISVTX) == 0 && info.st_uid == ::geteuid() && ::chmod(path.c_str(), 0700) != 0) {
        LogFailure("closing to others the folder", path, errno);
        return false;
    }
    return true;
}

bool Files::KeepFolder(const fs::path& path, FileAccess access, bool& made) {
    if (made && IsFolder(path)) return true;
    made = CreateFolders(path, access);
    return made;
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
