#pragma once
// Where the game's content/ folder is at run time; the app binds the folder it was started with.
#include <filesystem>

namespace foundation {

struct ContentFolder {
    std::filesystem::path path;
};

} // namespace foundation
