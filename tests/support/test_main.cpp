#include <cstdlib>

#include <gtest/gtest.h>

#include "core/log/Log.h"
#include "engine/files/Paths.h"
#include "support/TestFolders.h"

namespace {
// A test that leaves the engine's data or cache folder on the user's own fails the run.
class UserFoldersCheck : public ::testing::EmptyTestEventListener {
public:
    void OnTestEnd(const ::testing::TestInfo& info) override {
        for (const auto& folder : {engine::Paths::persistentDataPath(), engine::Paths::temporaryCachePath()}) {
            if (!test::TestFolders::IsUsersOwn(folder)) continue;
            std::fprintf(stderr, "%s.%s used the user's own folder %s\n", info.test_suite_name(), info.name(),
                         folder.c_str());
            failed = true;
        }
    }
    bool failed = false;
};
} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    test::TestFolders::Install();
    // Tests inspect the log through LogCapture; keep the console quiet unless asked.
    if (!std::getenv("PELLUM_TEST_LOG")) core::Log::SetConsoleEnabled(false);
    auto* check = new UserFoldersCheck;
    ::testing::UnitTest::GetInstance()->listeners().Append(check); // owned by gtest
    int result = RUN_ALL_TESTS();
    if (check->failed) result = 1;
    test::TestFolders::Remove();
    return result;
}
