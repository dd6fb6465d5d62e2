/*
 * Reads, writes and deletes text files and creates folders, taking paths written with forward
 * slashes. Each path is converted first and then given to the engine's file layer. Failures come
 * back as false, an empty optional or an empty list. The line functions are built on the
 * whole-text ones.
 */
#include "foundation/utils/FileIO.h"

#include <algorithm>
#include <filesystem>
#include <string_view>

#include "engine/files/Files.h"

namespace foundation {
using engine::Files;

namespace {
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
// The platform's line break (the game runs on POSIX systems).
constexpr std::string_view kLineBreak = "\n";

std::filesystem::path PlatformPath(const std::string& path) {
    return std::filesystem::path(FileIO::SlashesToPlatformSeparator(path));
}
} // namespace

std::string FileIO::SlashesToPlatformSeparator(std::string path) {
    // Where the preferred separator is already '/', as on POSIX, this changes nothing.
    std::replace(path.begin(), path.end(), '/',
                 static_cast<char>(std::filesystem::path::preferred_separator));
    return path;
}

bool FileIO::FolderExists(const std::string& path) {
    return Files::IsFolder(PlatformPath(path));
}

bool FileIO::CreateFolder(const std::string& path) {
    return Files::CreateFolders(PlatformPath(path));
}

bool FileIO::EnsureFolderExists(const std::string& path) {
    const auto folder = PlatformPath(path);
    // An existing folder counts as success, and creation is not attempted.
    return Files::IsFolder(folder) || Files::CreateFolders(folder);
}

bool FileIO::FileExists(const std::string& path) {
    return Files::IsFile(PlatformPath(path));
}

bool FileIO::WriteFile(const std::string& path, const std::string& body) {
    return Files::WriteAtomic(PlatformPath(path), std::string_view(body));
}

bool FileIO::WriteAllLines(const std::string& path, const std::vector<std::string>& lines) {
    std::string body;
    for (const auto& line : lines) {
        body += line;
        // The last line gets a break too, and no lines give an empty body. ReadAllLines returns
        // the same list if no line contains a break.
        body += kLineBreak;
    }
    return WriteFile(path, body);
}

std::optional<std::string> FileIO::ReadFile(const std::string& path) {
    const auto file = PlatformPath(path);
    if (!Files::IsFile(file)) return std::nullopt;
    auto text = Files::ReadText(file);
    // The mark is dropped so that it does not stick to the first line or key of the text.
    if (text && std::string_view(*text).starts_with(kByteOrderMark)) text->erase(0, kByteOrderMark.size());
    return text;
}

std::vector<std::string> FileIO::ReadAllLines(const std::string& path) {
    std::vector<std::string> lines;
    const auto text = ReadFile(path);
    // A file that cannot be read looks the same as an empty one; use ReadFile to tell them apart.
    if (!text) return lines;
    std::string current;
    for (std::size_t i = 0; i < text->size(); ++i) {
        const char c = (*text)[i];
        if (c == '\n' || c == '\r') {
            // Empty lines are kept: "a\n\nb" gives "a", "" and "b".
            lines.push_back(std::move(current));
            // A moved-from string has unspecified content, so it is cleared before reuse.
            current.clear();
            // Skips the second half of "\r\n", which would otherwise add an empty line.
            if (c == '\r' && i + 1 < text->size() && (*text)[i + 1] == '\n') ++i;
        } else {
            current += c;
        }
    }
    // Keeps a last line that has no break; "a\n" still gives one line.
    if (!current.empty()) lines.push_back(std::move(current));
    return lines;
}

bool FileIO::Deletefile(const std::string& path) {
    const auto file = PlatformPath(path);
    // The goal is that no such file exists, so a missing one is a success.
    if (!Files::IsFile(file)) return true;
    return Files::Delete(file);
}

} // namespace foundation
