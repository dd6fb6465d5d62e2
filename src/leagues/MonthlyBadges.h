#pragma once
// The daily challenge's monthly trophy badges on the account screens: the three months up to the
// current one, oldest first, each with its trophy bits, and the tier a value shows (2 with bit 2,
// else 1 with bit 1, else 0). The badge art is the daily challenge's: `IMonthlyBadgeArt` is the seam
// it fills; until then the screens draw a plain coloured badge per tier.
#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "cloud/profile/DocumentValues.h"
#include "engine/math/Color.h"

namespace engine {
class Sprite;
}

namespace leagues {

struct BadgeMonth {
    int year = 0;
    int month = 0; // 1 to 12
    std::int32_t value = 0;
};

// The slots' months. Throws std::invalid_argument for a key that is not "yyyy/MM/dd".
std::vector<BadgeMonth> BadgeMonths(const cloud::DocumentMap<std::int32_t>& trophies,
                                    std::chrono::year_month_day today);
int BadgeTier(std::int32_t value);
// (year of a − year of b) × 12 + month of a − month of b.
int MonthDifference(int yearA, int monthA, int yearB, int monthB);

class IMonthlyBadgeArt {
public:
    virtual ~IMonthlyBadgeArt() = default;
    // The badge picture of `tier` in `month` (the month's own or the fallback's); none draws plain.
    virtual std::shared_ptr<engine::Sprite> GetBadge(int tier, int month) const = 0;
};

// The plain badge colour of a tier.
engine::Color PlainBadgeColor(int tier);

} // namespace leagues
