#pragma once
// The pooled piece: one pool per currency hands pieces out through the currency's factory, and a
// piece that has flown returns itself. Taken back, it forgets its pool and its listeners, stops its
// tweens and flight and is scaled back to one.
#include "core/di/MemoryPool.h"
#include "core/di/PlaceholderFactory.h"
#include "economy/flow/KorvelFlowPiece.h"

namespace economy {

class PoolableKorvelFlowPiece : public KorvelFlowPiece, public core::IPoolable<core::IMemoryPool*> {
public:
    // The factory the main scene binds under each CurrencyID.
    class Factory : public core::PlaceholderFactory<PoolableKorvelFlowPiece> {};

    void OnSpawned(core::IMemoryPool* pool) override { pool_ = pool; }
    void OnDespawned() override;
    void Dispose() override;
    core::IMemoryPool* Pool() const { return pool_; }

private:
    core::IMemoryPool* pool_ = nullptr;
};

} // namespace economy
