#include <gtest/gtest.h>

#include <string>

#include <pwd.h>
#include <unistd.h>

#include "engine/files/Paths.h"

namespace {
bool Inside(const std::string& path, const std::string& folder) {
    return path == folder || path.rfind(folder + "/", 0) == 0;
}
} // namespace

// The game's default folders in a test are never the account's own: a test that forgets to choose
// its folders still writes nowhere a player keeps their progress.
TEST(TestRunner, TheDefaultFoldersOfATestAreNotTheAccountsOwn) {
    const passwd* account = ::getpwuid(::getuid());
    ASSERT_NE(account, nullptr);
    const std::string home = account->pw_dir;
    EXPECT_FALSE(Inside(engine::Paths::persistentDataPath(), home)) << engine::Paths::persistentDataPath();
    EXPECT_FALSE(Inside(engine::Paths::temporaryCachePath(), home)) << engine::Paths::temporaryCachePath();
}
