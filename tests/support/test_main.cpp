#include <cstdlib>

#include <gtest/gtest.h>

#include "core/log/Log.h"

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Tests inspect the log through LogCapture; keep the console quiet unless asked.
    if (!std::getenv("PELLUM_TEST_LOG")) core::Log::SetConsoleEnabled(false);
    return RUN_ALL_TESTS();
}
