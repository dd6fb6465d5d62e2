#pragma once
// Pools of reusable items. A pool is filled to its initial size when configured, hands items out with
// Spawn and takes them back with Despawn; when it runs dry it grows (by one item by default). Returning
// an item twice, or an item the pool never made, is a caller fault and throws.
//
// Hooks for subclasses: OnCreated (new item), OnSpawned (handed out, with the Spawn arguments),
// OnDespawned (taken back), OnDestroyed (dropped by Clear/Resize/Dispose or beyond the maximum size).
// PoolableMemoryPool forwards OnSpawned/OnDespawned to items that implement IPoolable.
//
// The pool keeps every item it made alive, handed out or not, so an item's identity stays unique.
#include <algorithm>
#include <cstddef>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <utility>
#include <vector>

#include "core/IDisposable.h"
#include "core/di/DiException.h"
#include "core/di/TypeName.h"

namespace core {

enum class PoolExpandMethod {
    OneAtATime, // grow by one item when empty
    Double,     // double the number of items when empty
    Disabled,   // a fixed size: spawning from an empty pool is an error
};

struct MemoryPoolSettings {
    std::size_t initialSize = 0;
    // The most items kept waiting; a returned item beyond it is destroyed.
    std::size_t maxSize = std::numeric_limits<std::size_t>::max();
    PoolExpandMethod expandMethod = PoolExpandMethod::OneAtATime;
};

namespace detail {
// The address that identifies an object whatever base-class pointer it is seen through.
template <typename U> const void* ObjectAddress(const U* item) {
    if constexpr (std::is_polymorphic_v<U>)
        return dynamic_cast<const void*>(item);
    else
        return static_cast<const void*>(item);
}
} // namespace detail

class IMemoryPool {
public:
    virtual ~IMemoryPool() = default;

    virtual std::size_t NumTotal() const = 0;
    virtual std::size_t NumActive() const = 0;
    virtual std::size_t NumInactive() const = 0;
    virtual void Clear() = 0;
    virtual void Resize(std::size_t inactiveCount) = 0;
    virtual void ExpandBy(std::size_t count) = 0;

    // Returns an item to the pool (items call pool->Despawn(this) from their Dispose).
    template <typename U> void Despawn(U* item) { DespawnAddress(detail::ObjectAddress(item)); }
    template <typename U> void Despawn(const std::shared_ptr<U>& item) { Despawn(item.get()); }

protected:
    virtual void DespawnAddress(const void* item) = 0;
};

// An item that wants to hear when its pool hands it out or takes it back.
template <typename... Args> class IPoolable {
public:
    virtual ~IPoolable() = default;
    virtual void OnSpawned(Args... args) = 0;
    virtual void OnDespawned() = 0;
};

template <typename TValue, typename... TArgs> class MemoryPool : public IMemoryPool, public IDisposable {
public:
    using ItemType = TValue;
    using Creator = std::function<std::shared_ptr<TValue>()>;

    MemoryPool() = default;
    MemoryPool(const MemoryPool&) = delete;
    MemoryPool& operator=(const MemoryPool&) = delete;

    // Sets how items are made and fills the pool to its initial size. The container calls it for bound
    // pools; a pool made by hand is configured once after construction.
    void Configure(MemoryPoolSettings settings, Creator creator) {
        settings_ = settings;
        creator_ = std::move(creator);
        disposed_ = false;
        Resize(settings_.initialSize);
    }

    std::shared_ptr<TValue> Spawn(TArgs... args) {
        if (disposed_) throw DiException("Tried to spawn from " + Name() + " after it was disposed");
        if (inactive_.empty()) Grow();
        const void* key = inactive_.back();
        inactive_.pop_back();
        Record& record = records_.at(key);
        record.active = true;
        active_.push_back(record.item);
        std::shared_ptr<TValue> item = record.item;
        OnSpawned(*item, args...);
        return item;
    }

    std::size_t NumTotal() const override { return records_.size(); }
    std::size_t NumActive() const override { return active_.size(); }
    std::size_t NumInactive() const override { return inactive_.size(); }
    // Items handed out and not yet returned, in the order they were handed out.
    const std::vector<std::shared_ptr<TValue>>& ActiveItems() const { return active_; }
    const MemoryPoolSettings& Settings() const { return settings_; }

    // Destroys every waiting item; handed-out items stay handed out.
    void Clear() override { Resize(0); }

    // Creates or destroys waiting items until exactly `inactiveCount` wait.
    void Resize(std::size_t inactiveCount) override {
        while (inactive_.size() > inactiveCount) {
            const void* key = inactive_.back();
            inactive_.pop_back();
            DestroyRecord(key);
        }
        while (inactive_.size() < inactiveCount)
            inactive_.push_back(CreateItem());
    }

    void ExpandBy(std::size_t count) override {
        for (std::size_t i = 0; i < count; ++i)
            inactive_.push_back(CreateItem());
    }

    // Destroys the waiting items and forgets the handed-out ones; returning those later does nothing.
    void Dispose() override {
        if (disposed_) return;
        Clear();
        disposed_ = true;
        active_.clear();
        records_.clear();
        discarded_.clear();
    }

protected:
    virtual void OnCreated(TValue&) {}
    virtual void OnSpawned(TValue&, TArgs...) {}
    virtual void OnDespawned(TValue&) {}
    virtual void OnDestroyed(TValue&) {}

    // Forgets an item that was destroyed elsewhere, handed out or waiting: it is never handed out
    // again and a later return of it does nothing. No hook runs.
    void Discard(const TValue& item) {
        const void* key = detail::ObjectAddress(&item);
        auto it = records_.find(key);
        if (it == records_.end()) return;
        discarded_.push_back(key);
        std::erase(inactive_, key);
        auto pos = std::find(active_.begin(), active_.end(), it->second.item);
        if (pos != active_.end()) active_.erase(pos);
        records_.erase(it);
    }

    void DespawnAddress(const void* key) override {
        if (disposed_) return;
        auto it = records_.find(key);
        if (it == records_.end() && std::find(discarded_.begin(), discarded_.end(), key) != discarded_.end())
            return;
        if (it == records_.end())
            throw DiException("Tried to return an item to " + Name() + " that did not come from it");
        Record& record = it->second;
        if (!record.active) throw DiException("Tried to return an item to " + Name() + " twice");
        record.active = false;
        std::shared_ptr<TValue> item = record.item;
        auto pos = std::find(active_.rbegin(), active_.rend(), item);
        if (pos != active_.rend()) active_.erase(std::next(pos).base());
        OnDespawned(*item);
        if (inactive_.size() >= settings_.maxSize)
            DestroyRecord(key);
        else
            inactive_.push_back(key);
    }

private:
    struct Record {
        std::shared_ptr<TValue> item;
        bool active = false;
    };

    std::string Name() const { return "pool '" + TypeName(typeid(*this)) + "'"; }

    void Grow() {
        switch (settings_.expandMethod) {
        case PoolExpandMethod::Disabled:
            throw DiException(Name() + " ran out of items and may not grow beyond " +
                              std::to_string(records_.size()));
        case PoolExpandMethod::OneAtATime:
            ExpandBy(1);
            break;
        case PoolExpandMethod::Double:
            ExpandBy(std::max<std::size_t>(1, records_.size()));
            break;
        }
    }

    const void* CreateItem() {
        if (!creator_) throw DiException(Name() + " has no way to make items; configure it first");
        std::shared_ptr<TValue> item = creator_();
        if (!item) throw DiException(Name() + " was given no item by its creator");
        const void* key = detail::ObjectAddress(item.get());
        records_.emplace(key, Record{item, false});
        std::erase(discarded_, key);
        OnCreated(*item);
        return key;
    }

    void DestroyRecord(const void* key) {
        auto it = records_.find(key);
        if (it == records_.end()) return;
        std::shared_ptr<TValue> item = std::move(it->second.item);
        records_.erase(it);
        OnDestroyed(*item);
    }

    MemoryPoolSettings settings_;
    Creator creator_;
    std::unordered_map<const void*, Record> records_;
    std::vector<const void*> inactive_; // a stack: the last returned item is the next handed out
    std::vector<std::shared_ptr<TValue>> active_;
    // Addresses of discarded items, so their late returns are recognised (kept until Dispose).
    std::vector<const void*> discarded_;
    bool disposed_ = false;
};

// A pool whose items implement IPoolable<TArgs...>: spawning calls item.OnSpawned(args...), returning
// calls item.OnDespawned(). A pooled factory uses PoolableMemoryPool<T, Args..., IMemoryPool*> so each
// item learns its pool and can return itself.
template <typename TValue, typename... TArgs> class PoolableMemoryPool : public MemoryPool<TValue, TArgs...> {
    static_assert(std::is_base_of_v<IPoolable<TArgs...>, TValue>,
                  "pooled items implement IPoolable<Args...>");

protected:
    void OnSpawned(TValue& item, TArgs... args) override { item.OnSpawned(args...); }
    void OnDespawned(TValue& item) override { item.OnDespawned(); }
};

} // namespace core
