#include <cstdlib>
#include <memory>

#include <gtest/gtest.h>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"

namespace {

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
    // Tests inspect the log through LogCapture; keep the console quiet unless asked.
    if (!std::getenv("PELLUM_TEST_LOG")) core::Log::SetConsoleEnabled(false);
    ::testing::UnitTest::GetInstance()->listeners().Append(new FreshContextPerTest);
    return RUN_ALL_TESTS();
}
