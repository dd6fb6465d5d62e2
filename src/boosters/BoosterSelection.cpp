/*
 * Picks keyboard keys for the arrow and the hammer from a list of KeyView records and returns
 * indexes into that list, so a result holds just for the same vector in the same order. Both
 * selections prefer untried keys and turn to wrong-place keys when those run short: the arrow tops
 * up its number, the hammer switches over completely. Nothing is kept between calls; the arrow's
 * randomness comes in through its two seeds, while the hammer's choice follows from the keys
 * alone.
 */
#include "boosters/BoosterSelection.h"

#include <algorithm>
#include <cmath>

#include "engine/random/Random.h"
#include "foundation/utils/CollectionHelpers.h"

namespace boosters {

using level::TileStatus;

std::vector<std::size_t> SelectArrowKeys(const std::vector<KeyView>& keys, std::int32_t arrowCount,
                                         std::int32_t seedNone, std::int32_t seedWrongPlace) {
    std::vector<std::size_t> untried, wrongPlace;
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (keys[i].status == TileStatus::None) untried.push_back(i);
        if (keys[i].status == TileStatus::WrongPlace) wrongPlace.push_back(i);
    }
    foundation::Shuffle(untried, seedNone);
    foundation::Shuffle(wrongPlace, seedWrongPlace);
    std::vector<std::size_t> chosen;
    if (arrowCount <= 0) return chosen;
    const auto n = static_cast<std::size_t>(arrowCount);
    if (untried.size() >= n) return {untried.begin(), untried.begin() + static_cast<std::ptrdiff_t>(n)};
    chosen = untried;
    // Here untried.size() < n, so the unsigned subtraction cannot wrap. With 5 arrows, 3 untried
    // and 4 wrong-place keys, 2 are added; with 1 wrong-place key the result has 4 entries, fewer
    // than asked.
    const auto missing = std::min(n - chosen.size(), wrongPlace.size());
    chosen.insert(chosen.end(), wrongPlace.begin(), wrongPlace.begin() + static_cast<std::ptrdiff_t>(missing));
    return chosen;
}

std::optional<HammerCluster> SelectHammerCluster(const std::vector<KeyView>& keys) {
    if (keys.empty()) return std::nullopt;
    float keyReach = 0, rowReach = 0;
    if (keys.size() > 1) keyReach = 1.1f * std::hypot(keys[1].position.x - keys[0].position.x,
                                                      keys[1].position.y - keys[0].position.y);
    // The first key of another row gives the row spacing.
    for (const auto& k : keys)
        if (std::abs(k.position.y - keys[0].position.y) > 0.5f) {
            // With rows 100 apart the reach is 110: the next row is within it, a row 200 away is
            // not. With a single row it stays 0.
            rowReach = 1.1f * std::abs(k.position.y - keys[0].position.y);
            break;
        }
    auto clustersOf = [&](TileStatus state) {
        std::vector<HammerCluster> clusters;
        for (std::size_t t = 0; t < keys.size(); ++t) {
            if (keys[t].status != state) continue;
            HammerCluster cluster;
            cluster.centre = t;
            for (std::size_t k = 0; k < keys.size(); ++k) {
                if (k == t || keys[k].status != state) continue;
                const auto dx = std::abs(keys[t].position.x - keys[k].position.x);
                const auto dy = std::abs(keys[t].position.y - keys[k].position.y);
                // The same row or the row below (y up), never the row above.
                if (dx <= keyReach && dy <= rowReach && keys[k].position.y <= keys[t].position.y + 0.5f)
                    cluster.neighbours.push_back(k);
            }
            clusters.push_back(std::move(cluster));
        }
        return clusters;
    };
    auto clusters = clustersOf(TileStatus::None);
    if (clusters.empty()) clusters = clustersOf(TileStatus::WrongPlace);
    if (clusters.empty()) return std::nullopt;
    // Ascending and stable, so among equally large clusters the one whose centre comes last in
    // keyboard order ends up at the back: sizes 2, 3, 3 give the third.
    std::stable_sort(clusters.begin(), clusters.end(),
                     [](const auto& a, const auto& b) { return a.neighbours.size() < b.neighbours.size(); });
    auto best = clusters.back();
    engine::Vector2 sum = keys[best.centre].position;
    for (auto k : best.neighbours) {
        sum.x += keys[k].position.x;
        sum.y += keys[k].position.y;
    }
    const auto count = static_cast<float>(best.neighbours.size() + 1);
    best.hitPoint = {sum.x / count, sum.y / count};
    return best;
}

std::int32_t ShuffleSeed() {
    return engine::Random::Range(0, 1000);
}

} // namespace boosters
