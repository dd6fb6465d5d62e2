/*
 * Moves a test process off the user's folders and remembers where those were. Install works out
 * the user's data and cache folders from the untouched environment, then redirects the variables
 * into a new root; IsUsersOwn compares later paths with the remembered ones. The shared State
 * holds empty paths until Install has run.
 */
#include "support/TestFolders.h"

#include <cstdlib>
#include <string>

#include <pwd.h>
#include <unistd.h>

namespace test {
namespace {
namespace fs = std::filesystem;

struct State {
    fs::path root;
    fs::path userData;
    fs::path userCache;
};
State& Folders() {
    static State state;
    return state;
}

fs::path RealHome() {
    if (const char* home = std::getenv("HOME"); home && *home == '/') return home;
    if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return "/root";
}

// An unset, empty or relative value gives the fallback.
fs::path XdgOr(const char* variable, const fs::path& fallback) {
    if (const char* value = std::getenv(variable); value && *value == '/') return value;
    return fallback;
}

// Compares text only, without resolving symbolic links. The '/' check keeps siblings out: for
// /h/pellum, /h/pellum/x is inside and /h/pellum2 is not.
bool Inside(const fs::path& path, const fs::path& folder) {
    const auto p = path.lexically_normal().string();
    const auto f = folder.lexically_normal().string();
    return p == f || (p.size() > f.size() && p.compare(0, f.size(), f) == 0 && p[f.size()] == '/');
}
} // namespace

void TestFolders::Install() {
    auto& st = Folders();
    const fs::path home = RealHome();
    st.userData = XdgOr("XDG_DATA_HOME", home / ".local/share") / "pellum";
    st.userCache = XdgOr("XDG_CACHE_HOME", home / ".cache") / "pellum";
    std::string pattern = (fs::temp_directory_path() / "pellum-tests-XXXXXX").string();
    // mkdtemp writes the real name into pattern. On failure the process ends rather than run tests
    // against the user's folders.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    st.root = pattern;
    for (const auto* name : {"home", "data", "cache", "config", "tmp"}) fs::create_directories(st.root / name);
    ::setenv("HOME", (st.root / "home").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (st.root / "data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (st.root / "cache").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (st.root / "config").c_str(), 1);
    ::setenv("TMPDIR", (st.root / "tmp").c_str(), 1);
}

void TestFolders::Remove() {
    std::error_code ec;
    // An empty root means that no folder was made; removal errors are ignored.
    if (!Folders().root.empty()) fs::remove_all(Folders().root, ec);
}

const fs::path& TestFolders::Root() {
    return Folders().root;
}
const fs::path& TestFolders::UserDataFolder() {
    return Folders().userData;
}
const fs::path& TestFolders::UserCacheFolder() {
    return Folders().userCache;
}

bool TestFolders::IsUsersOwn(const fs::path& path) {
    return Inside(path, Folders().userData) || Inside(path, Folders().userCache);
}

} // namespace test
