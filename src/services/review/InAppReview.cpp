/*
 * Plays a store review in two steps: a request that hands out a numbered ReviewInfo, and a launch
 * that shows a star dialog and stores the answer. The launch coroutine sleeps on a completion
 * source which the dialog's callback fills, then adds the result to a JSON array on disk. The file
 * path, the chosen fault and the next id sit in one ReviewState of the process context. Start has
 * to run first for ratings to be kept, since with an empty path nothing is read or written.
 */
#include "services/review/InAppReview.h"

#include <memory>
#include <vector>

#include "core/context/ProcessContext.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/tasks/TaskCompletionSource.h"
#include "core/tasks/Waits.h"
#include "engine/files/Files.h"
#include "services/dialogs/ChoiceDialog.h"

namespace services::review {
namespace {

struct ReviewState {
    std::filesystem::path file;
    ReviewFault fault = ReviewFault::None;
    std::int64_t nextId = 1;
};

ReviewState& State() {
    return core::ProcessContext::Current().Get<ReviewState>();
}

// Reads the file afresh on each call, so no copy in memory can drift from it. A missing file is
// the normal first run and gives an empty list without a log line.
std::vector<int> Load() {
    std::vector<int> ratings;
    if (State().file.empty() || !engine::Files::IsFile(State().file)) return ratings;
    const auto text = engine::Files::ReadText(State().file);
    if (!text) return ratings;
    auto parsed = core::ParseJson(*text);
    // Text that does not parse, or parses to something other than an array, is moved aside rather
    // than deleted, and the next Record begins a new list.
    if (!parsed || !parsed.value->is_array()) {
        engine::Files::MoveAside(State().file);
        core::Log::Error("Store review: the ratings file is unreadable; moved aside");
        return ratings;
    }
    // Entries without an integer "stars" are skipped. As Record writes back only what Load
    // returned, they also vanish from the file at the next rating.
    for (const auto& entry : *parsed.value)
        if (entry.is_object() && entry.contains("stars") && entry["stars"].is_number_integer())
            ratings.push_back(entry["stars"].get<int>());
    return ratings;
}

// Rewrites the whole array with the new rating at its end, so the order in the file is the order
// of answers. Zero is stored like any other value.
void Record(int stars) {
    auto& st = State();
    if (st.file.empty()) return;
    core::Json list = core::Json::array();
    for (int s : Load())
        list.push_back(core::Json{{"stars", s}});
    list.push_back(core::Json{{"stars", stars}});
    engine::Files::CreateFolders(st.file.parent_path(), engine::FileAccess::OwnerOnly);
    if (!engine::Files::WriteAtomic(st.file, core::WriteJsonIndented(list), engine::FileAccess::OwnerOnly))
        core::Log::Error("Store review: the ratings file could not be written");
}

} // namespace

const char* ToString(ReviewErrorCode code) {
    switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::PlayStoreNotFound: return "PlayStoreNotFound";
    case ReviewErrorCode::NetworkError: return "NetworkError";
    case ReviewErrorCode::InternalError: return "InternalError";
    }
    return "InternalError";
}

void InAppReview::Start(const std::filesystem::path& folder) {
    // Also clears the fault and restarts the ids at 1, so a fault meant for this run has to be set
    // after Start.
    State() = ReviewState{};
    State().file = folder / kFileName;
}

void InAppReview::Stop() {
    State() = ReviewState{};
}

void InAppReview::SetFault(ReviewFault fault) {
    State().fault = fault;
}

core::Task<ReviewRequest> InAppReview::RequestReviewFlow() {
    co_await core::Tasks::NextFrame();
    ReviewRequest request;
    // Looked up after the wait, so a fault set before the next frame still takes effect.
    if (State().fault == ReviewFault::RequestFails) {
        request.error = ReviewErrorCode::PlayStoreNotFound;
        co_return request;
    }
    request.info = ReviewInfo{State().nextId++};
    co_return request;
}

// The ReviewInfo is not examined: any value opens the card. With LaunchFails no card opens and no
// rating is recorded.
core::Task<ReviewErrorCode> InAppReview::LaunchReviewFlow(ReviewInfo) {
    if (State().fault == ReviewFault::LaunchFails) co_return ReviewErrorCode::InternalError;
    // Shared between this coroutine and the dialog's callback, so the source exists for as long as
    // either still needs it.
    auto closed = std::make_shared<core::TaskCompletionSource<int>>();
    std::vector<dialogs::DialogButton> buttons;
    const auto gold = engine::Color::FromBytes(0xF2, 0xA9, 0x00);
    // The order of the buttons is what turns an index into stars further down: index 0 is five
    // stars, index 1 gives 5 - 1 = 4, and index 5 is "Not now", stored as 0. Adding or moving a
    // button means changing that sum too.
    for (int stars = 5; stars >= 1; --stars)
        buttons.push_back({"Star" + std::to_string(stars), std::string(static_cast<std::size_t>(stars), '*') +
                                                               "  " + std::to_string(stars) + (stars == 1 ? " star" : " stars"),
                           gold});
    buttons.push_back({"NotNow", "Not now", engine::Color::FromBytes(0x7F, 0x8C, 0x8D)});
    dialogs::ChoiceDialog::Open(kDialogName, "Enjoying Pellum?",
                                "Tap a star to rate it on the store. Your rating is public.", buttons,
                                [closed](int index) { closed->TrySetResult(index); });
    auto pressed = closed->GetTask();
    const int index = co_await pressed;
    // Buttons run from five stars down; "Not now" and a card that went without an answer give none.
    const int stars = index >= 0 && index < 5 ? 5 - index : 0;
    Record(stars);
    co_return ReviewErrorCode::NoError;
}

std::vector<int> InAppReview::Ratings() {
    return Load();
}

} // namespace services::review
