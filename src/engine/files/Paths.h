#pragma once
// Where the game keeps its files: the persistent data folder (preferences, save file, users) and the
// temporary cache folder. The app sets both from --data-dir and --cache-dir; otherwise they follow the
// XDG base directories. The texts carry no trailing separator.
#include <filesystem>
#include <string>

namespace engine {

class Paths {
public:
    static std::string persistentDataPath();
    static std::string temporaryCachePath();

    // Relative paths are made absolute at once, so a later change of the working folder does not move them.
    static void SetPersistentDataPath(const std::filesystem::path& path);
    static void SetTemporaryCachePath(const std::filesystem::path& path);

    // $XDG_DATA_HOME/pellum, else ~/.local/share/pellum.
    static std::filesystem::path DefaultPersistentDataPath();
    // $XDG_CACHE_HOME/pellum, else ~/.cache/pellum.
    static std::filesystem::path DefaultTemporaryCachePath();

    // Creates both folders when missing, owner-only as the XDG rules ask.
    static bool EnsureFolders();
};

} // namespace engine
