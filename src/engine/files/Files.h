#pragma once
// File access for the game. Nothing here throws: a failure returns false or an empty optional and
// logs one line with the path and the system's reason.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class FileAccess {
    Default,   // files 0666 and folders 0777, less the process umask
    OwnerOnly, // files 0600 and folders 0700: anything holding a token
};

// Which file WriteAtomicKeeping keeps under the second name.
enum class KeepAs {
    Replaced, // the file being replaced; without one, the second name is left as it is
    Written,  // the new file
};

struct FolderEntry {
    std::string name;
    bool isFolder = false;
    std::uintmax_t size = 0; // bytes, files only
};

class Files {
public:
    static bool Exists(const std::filesystem::path& path); // a file or a folder
    static bool IsFile(const std::filesystem::path& path);
    static bool IsFolder(const std::filesystem::path& path);

    static std::optional<std::string> ReadText(const std::filesystem::path& path);
    static std::optional<std::vector<std::uint8_t>> ReadBytes(const std::filesystem::path& path);

    // Replaces the file as a whole: the data goes to a temporary file in the same folder, which is
    // flushed to disk and renamed over the target; then the folder is flushed. A reader (or a crash)
    // sees the old content or the new one, never a mix. The folder must exist.
    static bool WriteAtomic(const std::filesystem::path& path, std::string_view data,
                            FileAccess access = FileAccess::Default);
    static bool WriteAtomic(const std::filesystem::path& path, std::span<const std::uint8_t> data,
                            FileAccess access = FileAccess::Default);

    // Removes, anywhere under `folder`, the temporary files that WriteAtomic left when the process
    // died before its rename (they may hold a token). A file of a process still running is kept.
    // Returns how many were removed.
    static int RemoveInterruptedWrites(const std::filesystem::path& folder);

    // Replaces the file as WriteAtomic does, and `keep` (in the same folder) becomes the replaced file or
    // a second name of the new one, so that nothing is written twice. For the replaced file, the file
    // `keep` named before (when it is a plain file with no other name) is reused: the data is written
    // over it, flushed, and the two names swap in one step; otherwise a new temporary takes the data
    // and `keep` is linked to the replaced file. `path` always names a whole file, the new or the old;
    // while the data is being written, `keep` may not. The data is flushed before it takes the name;
    // the folder is left to the file system's next commit (a crash just before it shows the previous
    // names). False when `path` was not replaced; a copy that could not be kept is only logged.
    static bool WriteAtomicKeeping(const std::filesystem::path& path, const std::filesystem::path& keep,
                                   KeepAs kept, std::string_view data,
                                   FileAccess access = FileAccess::Default);

    // A file or an empty folder. A path that does not exist counts as deleted.
    static bool Delete(const std::filesystem::path& path);
    // A folder with everything in it (or a single file).
    static bool DeleteRecursive(const std::filesystem::path& path);
    // The folder and any missing parents; new folders get the access's mode.
    static bool CreateFolders(const std::filesystem::path& path, FileAccess access = FileAccess::Default);
    // For a writer that writes into one folder again and again: CreateFolders the first time, and
    // again only when the folder has gone since. `made` remembers it between calls.
    static bool KeepFolder(const std::filesystem::path& path, FileAccess access, bool& made);
    // Moves a file or a folder. Never replaces an existing target.
    static bool Move(const std::filesystem::path& from, const std::filesystem::path& to);
    // Moves an unreadable file out of the way as "<path>.<tag>-<UTC time>" (with "-2", "-3"... when
    // taken) so that nothing overwrites it; returns the new path.
    static std::optional<std::filesystem::path> MoveAside(const std::filesystem::path& path,
                                                          std::string_view tag = "corrupt");
    // The entries directly in a folder, sorted by name.
    static std::optional<std::vector<FolderEntry>> List(const std::filesystem::path& folder);
};

// A file written piece by piece and then put in place as Files::WriteAtomic does: the pieces go to a
// temporary file in the same folder, which Commit flushes and renames over the target. Dropped without
// a commit (or after a failed write), the temporary goes and the old file stays as it was. The folder
// must exist.
class AtomicFileWriter {
public:
    explicit AtomicFileWriter(const std::filesystem::path& path, FileAccess access = FileAccess::Default);
    ~AtomicFileWriter();
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // False once opening or a write failed (logged); nothing is written after that.
    bool ok() const { return fd_ >= 0; }
    bool Append(std::span<const std::uint8_t> bytes);
    // Flushes the file and gives it the target's name. False (logged) when the target was not replaced.
    bool Commit();

private:
    void Abandon();
    std::filesystem::path path_, temporary_;
    int fd_ = -1;
};

} // namespace engine
