#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "core/context/ProcessContext.h"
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

// Every test starts on a fresh process context (application facts, preferences, paths, the local
// cloud, ...) and nothing it leaves there reaches the next test. It is made before the test's fixture
// and goes after it.
class FreshContextPerTest : public ::testing::EmptyTestEventListener {
public:
    void OnTestStart(const ::testing::TestInfo&) override {
        context_ = std::make_unique<core::ProcessContext>();
    }
    void OnTestEnd(const ::testing::TestInfo&) override { context_.reset(); }

private:
    std::unique_ptr<core::ProcessContext> context_;
};
} // namespace

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    test::TestFolders::Install();
    // Tests inspect the log through LogCapture; keep the console quiet unless asked.
    if (!std::getenv("PELLUM_TEST_LOG")) core::Log::SetConsoleEnabled(false);
    // Ends are heard in reverse order: the folder check looks at a test's context before it goes.
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContextPerTest);
    auto* check = new UserFoldersCheck;
    ::testing::UnitTest::GetInstance()->listeners().Append(check); // owned by gtest
    int result = RUN_ALL_TESTS();
    if (check->failed) result = 1;
    test::TestFolders::Remove();
    return result;
}
