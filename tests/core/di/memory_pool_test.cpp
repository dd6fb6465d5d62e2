/*
 * Checks item pools first on their own and then behind a container. In the direct tests a
 * recording pool turns its hooks into strings, so the order of creating, spawning, returning and
 * destroying can be compared with an expected list. In the container tests binding comes first,
 * Initialize fills the pools, and the factory or pool is resolved after that. Cells take their ids
 * from one static counter, so a test that expects exact ids or counts relies on the counter being
 * set back to zero beforehand.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"

namespace {

using core::DiContainer;
using core::DiException;
using core::MemoryPoolSettings;
using core::PoolExpandMethod;

// The id is the running count of cells built, so it tells which cell an event is about and in what
// order the cells were made.
struct Cell {
    static inline int made = 0;
    Cell() { id = ++made; }
    int id;
    char letter = 0;
};

// Records its hooks so the order and arguments can be checked.
class CellPool : public core::MemoryPool<Cell, char> {
public:
    std::vector<std::string> events;

protected:
    void OnCreated(Cell& c) override { events.push_back("created " + std::to_string(c.id)); }
    void OnSpawned(Cell& c, char letter) override {
        c.letter = letter;
        // The letter is a char, so + appends the character itself: id 2 with 'A' gives "spawned
        // 2A".
        events.push_back("spawned " + std::to_string(c.id) + letter);
    }
    void OnDespawned(Cell& c) override { events.push_back("despawned " + std::to_string(c.id)); }
    void OnDestroyed(Cell& c) override { events.push_back("destroyed " + std::to_string(c.id)); }
};

class MemoryPoolTest : public ::testing::Test {
protected:
    // The counter is static and outlives a test. Without this reset the ids in the expected
    // strings would depend on which tests ran earlier.
    void SetUp() override { Cell::made = 0; }
    void Configure(MemoryPoolSettings settings) {
        pool.Configure(settings, [] { return std::make_shared<Cell>(); });
    }
    CellPool pool;
};

TEST_F(MemoryPoolTest, FillsToItsInitialSizeAndHandsOutTheLastReturnedItemFirst) {
    Configure({.initialSize = 2});
    EXPECT_EQ(pool.NumInactive(), 2u);
    EXPECT_EQ(pool.events, (std::vector<std::string>{"created 1", "created 2"}));

    pool.events.clear();
    // Cells 1 and 2 wait in the order they were made and the last one in goes out first, so 'A'
    // lands on cell 2 and 'B' on cell 1.
    auto a = pool.Spawn('A');
    auto b = pool.Spawn('B');
    EXPECT_EQ(Cell::made, 2); // no new items while the pool had some waiting
    EXPECT_EQ(a->letter, 'A');
    EXPECT_EQ(pool.NumActive(), 2u);
    EXPECT_EQ(pool.ActiveItems(), (std::vector<std::shared_ptr<Cell>>{a, b}));

    pool.Despawn(a);
    EXPECT_EQ(pool.ActiveItems(), (std::vector<std::shared_ptr<Cell>>{b}));
    // Cell 2 was the last one returned, so it comes back with the new letter and no "created"
    // event appears.
    auto again = pool.Spawn('C');
    EXPECT_EQ(again, a);
    EXPECT_EQ(pool.events,
              (std::vector<std::string>{"spawned 2A", "spawned 1B", "despawned 2", "spawned 2C"}));
}

TEST_F(MemoryPoolTest, GrowsWhenEmptyByOneOrByDoubling) {
    struct Case {
        // Doubling from an empty pool still has to add one item, since twice zero is zero. After
        // that it goes 1 to 2 and 2 to 4, and the fourth spawn takes the spare left by the third,
        // so the total stays at 4.
        PoolExpandMethod method;
        std::vector<std::size_t> totals; // NumTotal after each of four spawns
    };
    for (const Case& c :
         {Case{PoolExpandMethod::OneAtATime, {1, 2, 3, 4}}, Case{PoolExpandMethod::Double, {1, 2, 4, 4}}}) {
        // A new pool for each case, so the totals start from zero. Nothing is returned inside the
        // loop, which means growth is the only source of further items.
        CellPool p;
        p.Configure({.initialSize = 0, .expandMethod = c.method}, [] { return std::make_shared<Cell>(); });
        std::vector<std::shared_ptr<Cell>> held;
        std::vector<std::size_t> totals;
        for (int i = 0; i < 4; ++i) {
            held.push_back(p.Spawn('x'));
            totals.push_back(p.NumTotal());
        }
        // The method's number is printed on failure to show which of the two cases broke.
        EXPECT_EQ(totals, c.totals) << static_cast<int>(c.method);
    }
}

TEST_F(MemoryPoolTest, AFixedSizePoolRefusesToGrow) {
    // Disabled stops growth but not the initial fill: the first spawn takes the one cell made
    // here, and the second finds none waiting.
    Configure({.initialSize = 1, .expandMethod = PoolExpandMethod::Disabled});
    auto held = pool.Spawn('a');
    EXPECT_THROW(pool.Spawn('b'), DiException);
}

TEST_F(MemoryPoolTest, ReturningTwiceOrReturningAStrangerIsAnError) {
    Configure({.initialSize = 1});
    auto item = pool.Spawn('a');
    pool.Despawn(item);
    // A try block instead of EXPECT_THROW, because the message is checked as well: it must contain
    // "twice", which tells this error apart from other uses of DiException.
    try {
        pool.Despawn(item);
        FAIL() << "expected DiException";
    } catch (const DiException& e) {
        EXPECT_NE(std::string(e.what()).find("twice"), std::string::npos) << e.what();
    }
    // Built outside the pool, so the pool has never handed it out.
    auto stranger = std::make_shared<Cell>();
    EXPECT_THROW(pool.Despawn(stranger), DiException);
    EXPECT_EQ(pool.NumInactive(), 1u); // the failed returns changed nothing
    EXPECT_EQ(pool.NumActive(), 0u);
}

TEST_F(MemoryPoolTest, ItemsBeyondTheMaximumAndOnDisposeAreDestroyed) {
    // The maximum limits the waiting items, not the active ones: two cells can be out at once
    // although maxSize is 1.
    Configure({.initialSize = 0, .maxSize = 1});
    auto a = pool.Spawn('a');
    auto b = pool.Spawn('b');
    pool.events.clear();
    pool.Despawn(a);
    pool.Despawn(b); // one already waits: this one is dropped
    EXPECT_EQ(pool.events, (std::vector<std::string>{"despawned 1", "despawned 2", "destroyed 2"}));
    EXPECT_EQ(pool.NumTotal(), 1u);

    // 'c' reuses waiting cell 1, while 'd' needs a new cell because the pool is empty again.
    auto c = pool.Spawn('c');
    auto d = pool.Spawn('d');
    pool.events.clear();
    pool.Despawn(c);
    // Only the waiting cell 1 is reported as destroyed. The cell held by d is still out and gets
    // no event.
    pool.Dispose();
    EXPECT_EQ(pool.events, (std::vector<std::string>{"despawned 1", "destroyed 1"}));
    EXPECT_NO_THROW(pool.Despawn(d)); // returning to a disposed pool is ignored
    EXPECT_THROW(pool.Spawn('e'), DiException);
}

// ---- pools and factories through the container

class Piece : public core::IPoolable<int, core::IMemoryPool*>, public core::IDisposable {
public:
    using Inject = core::Deps<std::string>;
    // The skin comes from the container when the piece is built, while the int and the pool arrive
    // later, at each spawn. A reused piece therefore keeps its skin but gets a new value.
    explicit Piece(std::shared_ptr<std::string> skin) : skin(*skin) {}
    void OnSpawned(int value, core::IMemoryPool* from) override {
        // The parameter hides the member of the same name, so this-> is needed to reach the field.
        this->value = value;
        pool = from;
        ++spawns;
    }
    void OnDespawned() override { value = -1; }
    // Returns the piece to the pool that last spawned it. The pool pointer is null until the first
    // spawn, so a spawn has to come before this call.
    void Dispose() override { pool->Despawn(this); }

    std::string skin;
    int value = -1;
    int spawns = 0;
    core::IMemoryPool* pool = nullptr;
};
class PieceFactory : public core::PlaceholderFactory<Piece, int> {};

TEST(PooledFactoryTest, CreateSpawnsFromAPoolFilledAtStartAndItemsReturnThemselves) {
    auto c = DiContainer::Create();
    c->Bind<std::string>().FromInstance(std::make_shared<std::string>("gold"));
    c->BindFactory<PieceFactory>().FromPoolableMemoryPool({.initialSize = 1});
    c->Initialize();

    auto factory = c->Resolve<PieceFactory>();
    auto first = factory->Create(5);
    EXPECT_EQ(first->skin, "gold");
    EXPECT_EQ(first->value, 5);
    EXPECT_EQ(first->pool->NumTotal(), 1u);

    // The piece goes back to the pool, yet first still points to it, so the -1 set by OnDespawned
    // can be read and the next Create can be compared with it.
    first->Dispose();
    EXPECT_EQ(first->value, -1);
    auto second = factory->Create(6);
    EXPECT_EQ(second, first);
    EXPECT_EQ(second->spawns, 2);
    // The only pooled piece is in use as second, so the pool has to grow from 1 to 2.
    auto third = factory->Create(7);
    EXPECT_NE(third, second);
    EXPECT_EQ(third->pool->NumTotal(), 2u);

    second->Dispose();
    EXPECT_THROW(second->Dispose(), DiException);
}

struct Row {
    using Inject = core::Deps<std::string>;
    // Injected dependencies come first and the runtime arguments follow. Only the string is listed
    // in Deps; letters comes from the call to Create.
    Row(std::shared_ptr<std::string> skin, int letters) : skin(*skin), letters(letters) {}
    std::string skin;
    int letters;
};
using RowFactory = core::PlaceholderFactory<Row, int>;

TEST(FactoryTest, CreateInjectsThenPassesTheRuntimeArguments) {
    auto c = DiContainer::Create();
    c->Bind<std::string>().FromInstance(std::make_shared<std::string>("dark"));
    c->BindFactory<RowFactory>();
    // The same factory type is bound a second time, and the id keeps the two apart. This method
    // ignores the container and doubles its argument, so Create(3) gives 6.
    c->BindFactory<RowFactory>().WithId("custom").FromMethod([](DiContainer&, int letters) {
        return std::make_shared<Row>(std::make_shared<std::string>("custom"), letters * 2);
    });

    auto row = c->Resolve<RowFactory>()->Create(5);
    EXPECT_EQ(row->skin, "dark");
    EXPECT_EQ(row->letters, 5);
    // row is still held here, so its address can't have been reused and the comparison really
    // shows a second object.
    EXPECT_NE(c->Resolve<RowFactory>()->Create(5), row);
    EXPECT_EQ(c->Resolve<RowFactory>("custom")->Create(3)->letters, 6);

    // Made by hand instead of resolved, so it has no binding to create from.
    RowFactory unbound;
    EXPECT_THROW(unbound.Create(1), DiException);
}

TEST(BoundPoolTest, IsFilledWhenTheContainerStartsAndDisposedWithIt) {
    auto c = DiContainer::Create();
    c->BindMemoryPool<CellPool>().WithInitialSize(3).FromMethod(
        [](DiContainer&) { return std::make_shared<Cell>(); });
    // This test has no fixture to reset the counter. Doing it just before Initialize makes the
    // count of 3 cover the fill alone.
    Cell::made = 0;
    c->Initialize();
    // This pointer keeps the pool alive after the container is disposed, so its counts and events
    // can still be read.
    auto pool = c->Resolve<CellPool>();
    EXPECT_EQ(pool->NumInactive(), 3u);
    EXPECT_EQ(Cell::made, 3);

    c->Dispose();
    EXPECT_EQ(pool->NumTotal(), 0u);
    // The last event names cell 1, so the cell made first is the last to be destroyed.
    EXPECT_EQ(pool->events.back(), "destroyed 1");
}

} // namespace
