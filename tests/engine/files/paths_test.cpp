/*
 * Checks where the data and cache folders lie: taken from the XDG variables or the home folder by
 * default, or set by the program. The default cases set the environment first and then create a
 * ProcessContext, which stands for an app started under those variables; the remaining tests set
 * both paths themselves.
 */
#include <gtest/gtest.h>

#include "core/context/ProcessContext.h"
#include "engine/files/Paths.h"
#include "support/TempFolder.h"

namespace {
using engine::Paths;

class PathsTest : public ::testing::Test {};

TEST_F(PathsTest, DefaultsFollowTheXdgVariables) {
    test::ScopedEnv home("HOME", "/home/player");
    {
        test::ScopedEnv data("XDG_DATA_HOME", "/xdg/data");
        test::ScopedEnv cache("XDG_CACHE_HOME", "/xdg/cache/");
        // Must come after the variables are set. Being declared last, it is also destroyed before
        // they are restored.
        core::ProcessContext started; // an app started under these variables
        EXPECT_EQ(Paths::persistentDataPath(), "/xdg/data/pellum");
        EXPECT_EQ(Paths::temporaryCachePath(), "/xdg/cache/pellum");
    }
    {
        // Unset, empty and relative values do not count.
        test::ScopedEnv data("XDG_DATA_HOME", nullptr);
        // The XDG rules allow absolute paths only, so this value is passed over and the default
        // under HOME applies.
        test::ScopedEnv cache("XDG_CACHE_HOME", "relative/cache");
        core::ProcessContext started;
        EXPECT_EQ(Paths::persistentDataPath(), "/home/player/.local/share/pellum");
        EXPECT_EQ(Paths::temporaryCachePath(), "/home/player/.cache/pellum");
    }
    {
        test::ScopedEnv data("XDG_DATA_HOME", "");
        core::ProcessContext started;
        EXPECT_EQ(Paths::persistentDataPath(), "/home/player/.local/share/pellum");
    }
}

TEST_F(PathsTest, SetPathsAreAbsoluteWithoutATrailingSeparator) {
    Paths::SetPersistentDataPath("/data/dir/");
    // The path is tidied by its text: the double slash shrinks to one and "x/.." cancels out,
    // leaving /cache/dir.
    Paths::SetTemporaryCachePath("/cache//x/../dir");
    EXPECT_EQ(Paths::persistentDataPath(), "/data/dir");
    EXPECT_EQ(Paths::temporaryCachePath(), "/cache/dir");

    Paths::SetPersistentDataPath("rel/data");
    EXPECT_EQ(Paths::persistentDataPath(), (std::filesystem::current_path() / "rel/data").string());
    // The game joins texts onto it.
    EXPECT_EQ((Paths::persistentDataPath() + "/kgcache/").find("//"), std::string::npos);
}

TEST_F(PathsTest, EnsureFoldersCreatesBothOwnerOnly) {
    test::TempFolder tmp;
    Paths::SetPersistentDataPath(tmp / "data");
    Paths::SetTemporaryCachePath(tmp / "cache");
    ASSERT_TRUE(Paths::EnsureFolders());
    // The mask keeps only the bits for group and others, so the check passes whatever the owner
    // may do.
    EXPECT_EQ(test::ModeOf(tmp / "data") & 077, 0u);
    EXPECT_EQ(test::ModeOf(tmp / "cache") & 077, 0u);
}

} // namespace
