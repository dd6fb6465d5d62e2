#pragma once
// A piece that flies to a currency panel, handed out by its currency's pooled factory.
#include <string>

#include "core/di/MemoryPool.h"
#include "core/di/PlaceholderFactory.h"

namespace economy {

class PoolableKorvelFlowPiece : public core::IPoolable<core::IMemoryPool*> {
public:
    class Factory : public core::PlaceholderFactory<PoolableKorvelFlowPiece> {};

    explicit PoolableKorvelFlowPiece(std::string templateName = {})
        : templateName_(std::move(templateName)) {}

    void OnSpawned(core::IMemoryPool* pool) override { pool_ = pool; }
    void OnDespawned() override { pool_ = nullptr; }
    // Back to the pool it came from.
    void Despawn() {
        if (auto* pool = pool_) pool->Despawn(this);
    }
    const std::string& templateName() const { return templateName_; }

private:
    std::string templateName_;
    core::IMemoryPool* pool_ = nullptr;
};

} // namespace economy
