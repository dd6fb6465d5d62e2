#pragma once
// Every test process gets folders of its own: HOME, the XDG data, cache and config homes and the
// temporary folder all point into one fresh folder, so the game's default data and cache folders are
// never the user's. After each test the engine's data and cache folders are checked to be none of the
// user's own.
#include <filesystem>

namespace test {

class TestFolders {
public:
    // Makes the folder and points the environment at it; call before any test runs.
    static void Install();
    // Removes the folder.
    static void Remove();

    // The folder of this process.
    static const std::filesystem::path& Root();
    // The user's data and cache folders of the game, as they were before Install.
    static const std::filesystem::path& UserDataFolder();
    static const std::filesystem::path& UserCacheFolder();
    // Whether `path` is, or lies inside, one of the user's folders of the game.
    static bool IsUsersOwn(const std::filesystem::path& path);
};

} // namespace test
