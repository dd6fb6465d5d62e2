#pragma once
// The daily words of a month from Cloud Firestore: document "Daily/<M>-<YYYY>" (May 2024 is "5-2024"),
// one field per day index from 0, each a map from language code to that day's word. A month read from
// an existing document is kept for the rest of the run.
#include <memory>
#include <optional>
#include <string>

#include "cloud/content/IDailyController.h"
#include "core/json/Json.h"

namespace cloud {

class DailyController final : public IDailyController {
public:
    static constexpr const char* kCollection = "Daily";

    core::Task<MonthWords> GetMonthWords(int year, int month,
                                         core::CancellationToken cancellation = {}) override;

    // "5-2024" for May 2024.
    static std::string DocumentName(int year, int month);
    // Throws std::runtime_error when a day is not a whole number or its value is not a map of words.
    static MonthWords Parse(int year, int month, const core::Json& document);

private:
    using Held = std::shared_ptr<std::optional<MonthWords>>;
    // The month from the cloud; a month that cannot be read has no words (the failure is logged).
    static core::Task<MonthWords> Read(Held monthWords, int year, int month,
                                       core::CancellationToken cancellation);
    static core::Task<MonthWords> ReadOrThrow(Held monthWords, int year, int month,
                                              core::CancellationToken cancellation);

    // Shared with a read in flight, which may outlive the controller.
    Held monthWords_ = std::make_shared<std::optional<MonthWords>>();
};

} // namespace cloud
