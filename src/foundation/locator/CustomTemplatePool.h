#pragma once
// Pools of scene objects per template component type: two templates whose component has the same type
// share one pool. New items are built from the template under the parent transform and injected from
// the container, so their components get their collaborators.
#include <cstdint>
#include <limits>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <utility>
#include <vector>

#include "core/di/DiContainer.h"
#include "core/di/IInjectable.h"
#include "core/di/TypeName.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/Transform.h"
#include "foundation/locator/KorvelComponentMemoryPool.h"

namespace foundation {

// A template: the builder of its object tree and the type of the component it is pooled by.
struct ComponentTemplate {
    engine::TemplateBuilder builder;
    std::type_index type = typeid(void);

    template <typename TItem> static ComponentTemplate Of(engine::TemplateBuilder builder) {
        return ComponentTemplate{std::move(builder), std::type_index(typeid(TItem))};
    }
};

template <typename T> class CustomTemplatePool {
public:
    using Pool = KorvelComponentMemoryPool<T>;

    // Builds items of one template under the parent through the container.
    class TemplateForComponentFactory {
    public:
        TemplateForComponentFactory(ComponentTemplate prefab, std::weak_ptr<core::DiContainer> container,
                                    engine::ObjectRef<engine::Transform> parent)
            : prefab_(std::move(prefab)), container_(std::move(container)), parent_(parent) {}

        std::shared_ptr<T> Create() const {
            auto container = container_.lock();
            auto inject = [container](engine::GameObject& root) {
                if (!container) return;
                for (auto* injectable : root.GetComponentsInChildren<core::IInjectable>(true))
                    injectable->InjectFrom(*container);
            };
            engine::GameObject& root = engine::Object::Instantiate(prefab_.builder, parent_.Get(), inject);
            for (T* component : root.GetComponentsInChildren<T>(true)) {
                if (std::type_index(typeid(*component)) == prefab_.type)
                    return std::static_pointer_cast<T>(component->shared_from_this());
            }
            engine::Object::Destroy(root);
            throw std::logic_error("The template does not make a " +
                                   core::DemangleTypeName(prefab_.type.name()));
        }

    private:
        ComponentTemplate prefab_;
        std::weak_ptr<core::DiContainer> container_;
        engine::ObjectRef<engine::Transform> parent_;
    };

    CustomTemplatePool(std::shared_ptr<core::DiContainer> container, engine::Transform* parent,
                       std::shared_ptr<core::SignalBus> signalBus)
        : container_(std::move(container)), parent_(parent), signalBus_(std::move(signalBus)) {}

    // An item of the template's component type, from that type's pool (made on first use with one
    // item ready, growing one at a time).
    T* Spawn(const ComponentTemplate& prefab) {
        auto it = poolList_.find(prefab.type);
        if (it == poolList_.end()) {
            auto pool = std::make_shared<Pool>();
            auto factory = std::make_shared<TemplateForComponentFactory>(prefab, container_, parent_);
            core::MemoryPoolSettings settings;
            settings.initialSize = 1;
            settings.maxSize = static_cast<std::size_t>(std::numeric_limits<std::int32_t>::max());
            settings.expandMethod = core::PoolExpandMethod::OneAtATime;
            pool->Configure(settings, [factory] { return factory->Create(); });
            it = poolList_.emplace(prefab.type, std::move(pool)).first;
        }
        return it->second->Spawn().get();
    }

    // Returns the item to the pool of its own type; an item whose type has no pool is a caller fault.
    void Despawn(T* item) {
        if (item == nullptr) throw std::invalid_argument("Despawn of no item");
        auto it = poolList_.find(std::type_index(typeid(*item)));
        if (it == poolList_.end())
            throw std::logic_error("No pool holds items of type " + core::TypeName(typeid(*item)));
        it->second->Despawn(item);
    }

    void DespawnAll() {
        for (auto& [type, pool] : poolList_) {
            std::vector<T*> items = pool->ActiveItems();
            for (auto i = items.rbegin(); i != items.rend(); ++i)
                pool->Despawn(*i);
        }
    }

    void Dispose() {
        for (auto& [type, pool] : poolList_)
            pool->Dispose();
    }

    // The pool of one component type, or null.
    Pool* PoolOf(std::type_index type) const {
        auto it = poolList_.find(type);
        return it == poolList_.end() ? nullptr : it->second.get();
    }
    std::size_t PoolCount() const { return poolList_.size(); }

private:
    std::weak_ptr<core::DiContainer> container_;
    engine::ObjectRef<engine::Transform> parent_;
    std::shared_ptr<core::SignalBus> signalBus_;
    std::map<std::type_index, std::shared_ptr<Pool>> poolList_;
};

} // namespace foundation
