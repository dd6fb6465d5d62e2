/*
 * Checks CustomTemplatePool, which keeps a separate pool for each component type and creates one
 * when a template of a new type is first spawned. Spawn hands out an active item and Despawn puts
 * it back for the next Spawn, with hooks and an event marking each step. Toast records its hook
 * calls and its injected dependency so that the tests can see both. PoolOf reaches the pool behind
 * a type, where the active and total items can be inspected.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "foundation/locator/BasePool.h"
#include "foundation/locator/CustomTemplatePool.h"
#include "support/SceneFixture.h"

using namespace foundation;

namespace {

// Serves only as something for Toast to resolve, proving that items pass through the container.
struct Counter {
    int value = 0;
};

class Toast : public BasePool, public core::IInjectable {
public:
    void InjectFrom(core::DiContainer& container) override { counter = container.Resolve<Counter>(); }
    std::shared_ptr<Counter> counter;
    int spawned = 0;
    int despawned = 0;
    std::string order;

protected:
    void OnSpawned() override {
        ++spawned;
        order += "spawned;";
    }
    void OnDespawned() override {
        ++despawned;
        order += "despawned;";
    }
};

// Adds nothing but a new type, which is enough to need its own pool although items are still
// handed out as Toast pointers.
class Banner : public Toast {};

class PoolTest : public testsupport::SceneFixture {
protected:
    void SetUp() override {
        container = core::DiContainer::Create();
        // Bound before any item is built, since InjectFrom resolves it during creation.
        container->Bind<Counter>().FromInstance(std::make_shared<Counter>()).AsSingle();
        parent = &engine::GameObject::Create("pool parent");
        pool = std::make_unique<CustomTemplatePool<Toast>>(container, &parent->transform(), nullptr);
    }

    // The callback keeps only the name pointer and may run later, so pass a string literal. It
    // describes how to build an item, and T is the type that decides the pool.
    template <typename T> static ComponentTemplate Template(const char* name) {
        return ComponentTemplate::Of<T>([name](engine::GameObject& root) {
            root.setName(name);
            root.AddComponent<T>();
        });
    }

    std::shared_ptr<core::DiContainer> container;
    engine::GameObject* parent = nullptr;
    std::unique_ptr<CustomTemplatePool<Toast>> pool;
};

} // namespace

TEST_F(PoolTest, TemplatesOfOneTypeShareAPoolAndOthersGetTheirOwn) {
    Toast* a = pool->Spawn(Template<Toast>("toast A"));
    // Asks for "toast B" while the first item is still active, so the pool must grow. The type
    // already has a pool, so this template's callback is not used and the new item is named "toast
    // A".
    Toast* b = pool->Spawn(Template<Toast>("toast B"));
    EXPECT_EQ(pool->PoolCount(), 1u);
    // The pool's first item came from the first template; the second grows from the same factory.
    EXPECT_EQ(a->gameObject().name(), "toast A");
    EXPECT_EQ(b->gameObject().name(), "toast A");
    EXPECT_EQ(&a->transform().parent()->gameObject(), parent);
    ASSERT_NE(a->counter, nullptr); // built through the container

    Toast* banner = pool->Spawn(Template<Banner>("banner"));
    EXPECT_EQ(pool->PoolCount(), 2u);
    EXPECT_NE(dynamic_cast<Banner*>(banner), nullptr);
    auto* bannerPool = pool->PoolOf(typeid(Banner));
    ASSERT_NE(bannerPool, nullptr);
    // The pre-filled item is the one just handed out, so a first spawn does not create a second.
    EXPECT_EQ(bannerPool->NumTotal(), 1u); // pre-filled with one item
}

TEST_F(PoolTest, DespawnTakesAnItemOutOfActiveItemsAndSpawnBringsItBack) {
    Toast* item = pool->Spawn(Template<Toast>("toast"));
    auto* toasts = pool->PoolOf(typeid(Toast));
    EXPECT_EQ(toasts->ActiveItems(), std::vector<Toast*>{item});
    EXPECT_TRUE(item->gameObject().activeSelf());
    // Filling the pool in advance must not count as a spawn.
    EXPECT_EQ(item->spawned, 1);

    pool->Despawn(item);
    EXPECT_TRUE(toasts->ActiveItems().empty());
    EXPECT_FALSE(item->gameObject().activeSelf());
    EXPECT_EQ(item->order, "spawned;despawned;");

    int despawnEvents = 0;
    // Added while the item rests in the pool. The listener stays through the next spawn and hears
    // the DespawnAll after it.
    auto handle = item->OnDespawnEvent.Add([&despawnEvents] { ++despawnEvents; });
    (void)handle;
    // The same pointer comes back: the resting item is reused and no new one is built.
    EXPECT_EQ(pool->Spawn(Template<Toast>("toast")), item);
    EXPECT_EQ(toasts->ActiveItems(), std::vector<Toast*>{item});
    pool->DespawnAll();
    EXPECT_EQ(despawnEvents, 1);
    EXPECT_TRUE(toasts->ActiveItems().empty());
}

TEST_F(PoolTest, AnItemDestroyedFromOutsideLeavesActiveItems) {
    Toast* item = pool->Spawn(Template<Toast>("toast"));
    engine::Object::Destroy(item->gameObject());
    // The destruction takes effect with the frame, after which the pool must have dropped the item
    // by itself.
    RunFrames(1);
    EXPECT_TRUE(pool->PoolOf(typeid(Toast))->ActiveItems().empty());
}

TEST_F(PoolTest, DespawnWithoutAPoolIsACallerFault) {
    // No Banner was spawned through the pool, so none exists for this type.
    auto& stray = engine::GameObject::Create("stray").AddComponent<Banner>();
    EXPECT_THROW(pool->Despawn(&stray), std::logic_error);
    Toast* item = pool->Spawn(Template<Toast>("toast"));
    pool->Despawn(item);
    // This time the type has a pool but the item is already back in it. Any exception type will
    // do.
    EXPECT_ANY_THROW(pool->Despawn(item)); // twice
}
