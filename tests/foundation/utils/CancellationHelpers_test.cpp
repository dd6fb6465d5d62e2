/*
 * Checks that refreshing an optional cancellation source cancels the source it held before, if
 * there was one, and stores a new one, which may be linked to an outside token. The tests copy a
 * token out before the next refresh, because that call replaces the source the token came from.
 */
#include <optional>

#include <gtest/gtest.h>

#include "foundation/utils/CancellationHelpers.h"

namespace {
using core::CancellationTokenSource;
using foundation::RefreshToken;

TEST(CancellationHelpersTest, RefreshCancelsTheOldSourceAndStoresAFreshOne) {
    std::optional<CancellationTokenSource> source;
    RefreshToken(source);
    ASSERT_TRUE(source.has_value());
    const auto first = source->Token();
    EXPECT_FALSE(first.IsCancellationRequested());

    RefreshToken(source);
    EXPECT_TRUE(first.IsCancellationRequested());
    EXPECT_FALSE(source->Token().IsCancellationRequested());
    EXPECT_FALSE(source->Token() == first);
}

TEST(CancellationHelpersTest, LinkedRefreshFollowsTheDestroyToken) {
    CancellationTokenSource onDestroy;
    std::optional<CancellationTokenSource> source;
    RefreshToken(source, onDestroy.Token());
    const auto first = source->Token();
    RefreshToken(source, onDestroy.Token());
    EXPECT_TRUE(first.IsCancellationRequested());

    const auto second = source->Token();
    EXPECT_FALSE(second.IsCancellationRequested());
    // Cancelling the outer source reaches the current one through the link, without another
    // refresh.
    onDestroy.Cancel();
    EXPECT_TRUE(second.IsCancellationRequested());
}

} // namespace
