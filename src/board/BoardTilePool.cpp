/*
 * Keeps free cells as a stack and makes a new one only when no live cell is left on it. Spawn and
 * Despawn call the cell's own hooks, which switch it on and off.
 */
#include "board/BoardTilePool.h"

#include <algorithm>

#include "board/BoardTile.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"

namespace board {

BoardTilePool::BoardTilePool(engine::Transform& holder, Maker maker, int initialSize)
    : holder_(holder), maker_(std::move(maker)) {
    for (int i = 0; i < initialSize; ++i) {
        auto& tile = Make();
        tile.gameObject().SetActive(false);
        free_.emplace_back(tile);
    }
}

BoardTile& BoardTilePool::Make() {
    ++created_;
    return maker_(*holder_.Get());
}

BoardTile& BoardTilePool::Spawn() {
    BoardTile* tile = nullptr;
    // Entries whose cell no longer exists give null and are dropped on the way.
    while (!free_.empty() && !tile) {
        tile = free_.back().Get();
        free_.pop_back();
    }
    if (!tile) tile = &Make();
    tile->OnSpawned(this);
    return *tile;
}

void BoardTilePool::Despawn(BoardTile& tile) {
    // A second entry would let Spawn hand the same cell to two owners.
    if (std::any_of(free_.begin(), free_.end(), [&](const auto& r) { return r.Get() == &tile; })) {
        core::Log::Error("Tried to return an item to pool BoardTile twice");
        return;
    }
    tile.OnDespawned();
    if (auto* holder = holder_.Get()) tile.transform().SetParent(holder, false);
    free_.emplace_back(tile);
}

} // namespace board
