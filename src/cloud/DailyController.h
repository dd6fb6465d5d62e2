#pragma once
// The daily words served from content/cloud/Daily/<M>-<YYYY>.json ({"0": {"en": "WORD", ...}, ...}).
// A month that was read is kept for the rest of the run.
#include <filesystem>
#include <memory>
#include <optional>

#include "cloud/IDailyController.h"
#include "core/di/Inject.h"
#include "core/json/Json.h"
#include "foundation/root/ContentFolder.h"

namespace cloud {

class DailyController final : public IDailyController {
public:
    using Inject = core::Deps<core::Optional<foundation::ContentFolder>>;
    explicit DailyController(std::shared_ptr<foundation::ContentFolder> content);

    core::Task<MonthWords> GetMonthWords(int year, int month,
                                         core::CancellationToken cancellation = {}) override;

    // Nothing when a day is not a whole number or its value is not an object of texts.
    static std::optional<MonthWords> Parse(int year, int month, const core::Json& document);

private:
    std::filesystem::path folder_;
    std::optional<MonthWords> monthWords_;
};

} // namespace cloud
