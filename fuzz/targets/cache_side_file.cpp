// Cache side files and the times cache records carry: any text parses or is refused, and a parsed
// side file writes back to one that parses to the same time.
#include "cloud/cache/CacheTime.h"
#include "cloud/cache/PersistentCacheDetail.h"
#include "FuzzInput.h"

PELLUM_FUZZ_INIT

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(fuzz::Text(data, size));
    if (auto time = cloud::ParseUtcTime(text)) {
        fuzz::Require(cloud::ParseUtcTime(cloud::FormatUtcTime(*time)) == time, "a time formats back to itself");
        (void)cloud::SaturatedSince(*time, core::UtcTime::max());
        (void)cloud::SaturatedSince(*time, core::UtcTime::min());
    }
    std::optional<cloud::PersistentCacheDetail> detail;
    try {
        detail = cloud::PersistentCacheDetail::Parse(text);
    } catch (const std::exception&) {
        return 0;
    }
    if (!detail) return 0;
    const auto again = cloud::PersistentCacheDetail::Parse(core::WriteJson(detail->ToJson()));
    fuzz::Require(again && again->lastFetchTime == detail->lastFetchTime, "a side file writes back whole");
    return 0;
}
