/*
 * Loads shared libraries at run time from a list of candidate names and looks up functions in them
 * by name, with the C library as the one that is present.
 */
#include <cstring>
#include <string>

#include <gtest/gtest.h>

#include "engine/app/SharedLibrary.h"

namespace {
using engine::SharedLibrary;

TEST(SharedLibraryTest, TheFirstNameThatOpensIsUsedAndItsCallsWork) {
    // Starts non-empty to show that a successful Open clears it.
    std::string error = "left over";
    const auto library = SharedLibrary::Open({"libpellum-missing.so.9", "libc.so.6"}, error);
    ASSERT_TRUE(library) << error;
    EXPECT_TRUE(error.empty()) << error; // an earlier miss is no error once one opens

    decltype(&std::strlen) length = nullptr;
    ASSERT_TRUE(library.Resolve(length, "strlen"));
    EXPECT_EQ(length("pellum"), 6u);
}

TEST(SharedLibraryTest, MissingLibrariesAndSymbolsAreReportedNotCalled) {
    std::string error;
    const auto missing = SharedLibrary::Open({"libpellum-missing.so.9", "libpellum-absent.so.1"}, error);
    EXPECT_FALSE(missing);
    // Every name tried is in the reason.
    EXPECT_NE(error.find("libpellum-missing.so.9"), std::string::npos) << error;
    EXPECT_NE(error.find("libpellum-absent.so.1"), std::string::npos) << error;
    // Starts at a real function, so null afterwards proves that a failed Resolve overwrites the
    // pointer instead of leaving a stale one.
    decltype(&std::strlen) fromNothing = &std::strlen;
    EXPECT_FALSE(missing.Resolve(fromNothing, "strlen"));
    EXPECT_EQ(fromNothing, nullptr);

    const auto libc = SharedLibrary::Open({"libc.so.6"}, error);
    ASSERT_TRUE(libc) << error;
    decltype(&std::strlen) absent = &std::strlen;
    EXPECT_FALSE(libc.Resolve(absent, "pellum_no_such_call"));
    EXPECT_EQ(absent, nullptr);
}

} // namespace
