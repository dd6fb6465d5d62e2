#pragma once
// The pool of one currency's flying pieces (empty at first, growing one piece at a time). Pieces
// are built from the currency's piece template under a holder object of the main scene and wear the
// currency's icon; the flow handler lends them to its own canvas while they fly and a returned piece
// waits under the holder again, switched off. A piece destroyed while lent (its scene unloaded
// mid-flight) leaves the pool.
#include <memory>
#include <string>

#include "core/di/DiContainer.h"
#include "economy/flow/PoolableKorvelFlowPiece.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/locator/KorvelComponentMemoryPool.h"

namespace engine {
class Sprite;
class Transform;
} // namespace engine

namespace economy {

class KorvelPiecePool final : public foundation::KorvelComponentMemoryPool<PoolableKorvelFlowPiece> {
public:
    // `container` injects new pieces (their sound service); `visual` is the currency's icon.
    KorvelPiecePool(std::string templateName, engine::Transform* holder, std::weak_ptr<core::DiContainer> container,
                    std::shared_ptr<engine::Sprite> visual);

    const std::string& TemplateName() const { return templateName_; }

protected:
    void OnSpawned(PoolableKorvelFlowPiece& piece) override;
    void OnDespawned(PoolableKorvelFlowPiece& piece) override;

private:
    std::shared_ptr<PoolableKorvelFlowPiece> Build();

    std::string templateName_;
    engine::ObjectRef<engine::Transform> holder_;
    std::weak_ptr<core::DiContainer> container_;
    std::shared_ptr<engine::Sprite> visual_;
};

// Registers the piece template `name` (an image over its shadow, sized for the counters) in the
// running world unless something registered it already.
void EnsureKorvelPieceTemplate(const std::string& name);

} // namespace economy
