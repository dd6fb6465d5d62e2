#pragma once
// File-system wrappers that take paths written with "/" on every platform. Failures are logged with
// the path and reason (by engine::Files) and reported through the result.
#include <optional>
#include <string>
#include <vector>

namespace foundation {

class FileIO {
public:
    static std::string SlashesToPlatformSeparator(std::string path);

    static bool FolderExists(const std::string& path);
    // The folder and any missing parents; false when it could not be made.
    static bool CreateFolder(const std::string& path);
    static bool EnsureFolderExists(const std::string& path);
    static bool FileExists(const std::string& path);

    // Replace the file as a whole (UTF-8, no byte-order mark); its folder must exist. False when the
    // file could not be written, in which case the old content is left as it was.
    static bool WriteFile(const std::string& path, const std::string& body);
    // Each line followed by the platform's line break.
    static bool WriteAllLines(const std::string& path, const std::vector<std::string>& lines);

    // The whole text (a leading UTF-8 byte-order mark dropped); absent when the file does not exist
    // or cannot be read.
    static std::optional<std::string> ReadFile(const std::string& path);
    // Split at "\n", "\r\n" or "\r"; empty when the file does not exist or cannot be read.
    static std::vector<std::string> ReadAllLines(const std::string& path);

    // Deletes the file when it exists (never a folder); false when deleting failed.
    static bool Deletefile(const std::string& path);
};

} // namespace foundation
