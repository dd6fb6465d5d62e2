#pragma once
// A pool of scene components: waiting items are switched off, handed-out items switched on, and
// ActiveItems lists the items handed out and not yet returned. An item destroyed by someone else (its
// object went down with a scene, say) leaves the pool altogether: the pool makes a new one when it
// needs one. Items that derive from BasePool hear OnSpawn and OnDespawn.
#include <algorithm>
#include <memory>
#include <type_traits>
#include <vector>

#include "core/di/MemoryPool.h"
#include "core/tasks/Cancellation.h"
#include "engine/scene/GameObject.h"
#include "foundation/locator/BasePool.h"

namespace foundation {

template <typename T> class KorvelComponentMemoryPool : public core::MemoryPool<T> {
    static_assert(std::is_base_of_v<engine::Component, T>, "pooled items are scene components");

public:
    const std::vector<T*>& ActiveItems() const { return activeItems_; }

protected:
    void OnCreated(T& item) override {
        item.gameObject().SetActive(false);
        // Destroyed from outside (with a scene it was lent to): never handed out again.
        watches_.push_back(item.GetCancellationTokenOnDestroy().Register([this, p = &item] {
            Forget(p);
            this->Discard(*p);
        }));
    }
    void OnSpawned(T& item) override {
        activeItems_.push_back(&item);
        if (item.IsDestroyed()) return;
        item.gameObject().SetActive(true);
        if (auto* pooled = dynamic_cast<BasePool*>(&item)) pooled->OnSpawn();
    }
    void OnDespawned(T& item) override {
        Forget(&item);
        if (item.IsDestroyed()) return;
        if (auto* pooled = dynamic_cast<BasePool*>(&item)) pooled->OnDespawn();
        item.gameObject().SetActive(false);
    }
    void OnDestroyed(T& item) override {
        Forget(&item);
        if (!item.IsDestroyed()) engine::Object::Destroy(item.gameObject());
    }

private:
    void Forget(T* item) {
        auto it = std::find(activeItems_.begin(), activeItems_.end(), item);
        if (it != activeItems_.end()) activeItems_.erase(it);
    }

    std::vector<T*> activeItems_;
    std::vector<core::CancellationRegistration> watches_; // dropped with the pool
};

} // namespace foundation
