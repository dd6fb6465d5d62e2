#pragma once
// The app store's in-app review, played on this machine: a request for review information, then the
// review flow, which puts the store's small rating card in the window ("StoreReview": five stars and
// "Not now") and ends when the player closes it. The app never learns what the player chose, as with
// the real store; the store keeps the ratings in "<folder>/reviews.json". Faults on demand.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/tasks/Task.h"

namespace services::review {

enum class ReviewErrorCode { NoError = 0, PlayStoreNotFound = 1, NetworkError = 2, InternalError = 3 };
const char* ToString(ReviewErrorCode code);

enum class ReviewFault { None, RequestFails, LaunchFails };

struct ReviewInfo {
    std::int64_t id = 0;
};

struct ReviewRequest {
    std::optional<ReviewInfo> info;
    ReviewErrorCode error = ReviewErrorCode::NoError;
};

class InAppReview {
public:
    static constexpr const char* kDialogName = "StoreReview";
    static constexpr const char* kFileName = "reviews.json";

    static void Start(const std::filesystem::path& folder);
    static void Stop();
    static void SetFault(ReviewFault fault);

    // Answers on the next frame, as the store's service does.
    static core::Task<ReviewRequest> RequestReviewFlow();
    // Shows the rating card; ends when it closes.
    static core::Task<ReviewErrorCode> LaunchReviewFlow(ReviewInfo info);

    // The stars of every rating given so far (0 for "Not now").
    static std::vector<int> Ratings();
};

} // namespace services::review
