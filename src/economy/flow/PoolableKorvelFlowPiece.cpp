#include "economy/flow/PoolableKorvelFlowPiece.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tween.h"

namespace economy {

void PoolableKorvelFlowPiece::OnDespawned() {
    engine::Tween::Kill(&gameObject());
    ResetFlight();
    pool_ = nullptr;
    transform().setLocalScale({1, 1, 1});
    OnKorvelReach.Clear();
}

void PoolableKorvelFlowPiece::Dispose() {
    // Back first: the pool's take-back kills the tweens too.
    if (auto* pool = pool_) pool->Despawn(this);
    KorvelFlowPiece::Dispose();
}

} // namespace economy
