#pragma once
// Which keyboard keys the arrow and the hammer hit. Pure functions over the keys' letters, states and
// positions, in keyboard order.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/math/Vector.h"
#include "level/TileDefinition.h"

namespace boosters {

struct KeyView {
    char16_t letter = 0;
    level::TileStatus status = level::TileStatus::None;
    engine::Vector2 position{};
};

// Up to `arrowCount` keys: the untried ones first (shuffled with seedNone), then keys known only at a
// wrong place (shuffled with seedWrongPlace) to make up the number. Indexes into `keys`.
std::vector<std::size_t> SelectArrowKeys(const std::vector<KeyView>& keys, std::int32_t arrowCount,
                                         std::int32_t seedNone, std::int32_t seedWrongPlace);

// A hammer cluster: a centre key and its neighbours in the same state, on its row or the row below
// and within reach; the hit point is the mean of their positions.
struct HammerCluster {
    std::size_t centre = 0;
    std::vector<std::size_t> neighbours;
    engine::Vector2 hitPoint{};
};

// Among untried keys (or, with none untried, wrong-place keys), a cluster with the most neighbours;
// none without such keys. Reaches: 1.1 times the spacing of the first two keys and of the first two
// rows (y grows upwards).
std::optional<HammerCluster> SelectHammerCluster(const std::vector<KeyView>& keys);

// A seed for the arrow's shuffles, 0 to 999, from the engine's random source (seeded in scripted runs,
// so they repeat).
std::int32_t ShuffleSeed();

} // namespace boosters
