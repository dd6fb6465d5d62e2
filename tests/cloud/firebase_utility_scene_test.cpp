/*
 * FirebaseUtility::Operate is driven with a fake cache and a scripted server read, and its answer
 * is checked for the value, the error flag and the advice to save. Without force it reads the
 * cache entry first: a fresh one ends the operation, an expired one is kept as a fallback while
 * the server is asked. A forced call skips the cache and so has nothing to fall back on. Later
 * tests swap the scripted read for a document in the local cloud, and the last one checks how
 * paths split into collections and documents.
 */
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/cache/FirebaseUtility.h"
#include "core/log/Log.h"
#include "core/tasks/TaskCompletionSource.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

// A cache service with one temporary entry whose read outcome the test sets.
struct FakeCache {
    // Missing makes Read answer false. Fresh and Expired both answer true and differ only in
    // IsExpired, while FileError makes the read itself fail.
    enum class State { Missing, Fresh, Expired, FileError };
    State state = State::Missing;
    std::string value;
    int reads = 0;

    // Holds a plain pointer to the cache and no state of its own, so the cache must outlive its
    // entries. The fixture's shared pointer sees to that.
    struct Entry {
        FakeCache* owner;
        // Answers with a finished task, so no frame has to run. The count goes up before the
        // outcome is chosen, so a failing read is counted too.
        core::Task<bool> Read() {
            ++owner->reads;
            if (owner->state == State::FileError)
                return core::Tasks::FromException<bool>(std::make_exception_ptr(std::runtime_error("disk")));
            return core::Tasks::FromResult(owner->state != State::Missing);
        }
        bool IsExpired() const { return owner->state == State::Expired; }
        std::string GetObject() const { return owner->value; }
    };
    // The key and T are ignored: each call gives a new entry over the same state. The name and the
    // explicit template argument must stay as they are, since this fake has no base class and is
    // matched by shape alone.
    template <typename T> std::shared_ptr<Entry> CreateTempCache(const std::string&) {
        return std::make_shared<Entry>(Entry{this});
    }
};

enum class Server { Succeeds, Fails };

// One row: the first fields set up the call, the ones from result on are what it must give. An
// empty result means that no value came back at all.
struct Case {
    const char* name;
    FakeCache::State cache;
    bool forceToFetch;
    Server server;
    std::optional<std::string> result;
    bool hasError;
    bool shouldSave;
    int serverCalls;
};

struct FirebaseUtilityTest : testsupport::SceneFixture {
    std::shared_ptr<FakeCache> cache = std::make_shared<FakeCache>();
    core::LogCapture log;
    int serverCalls = 0;

    // Builds the read without calling it, so serverCalls rises only when Operate runs it. The
    // lambda keeps this, so it must not outlive the fixture.
    std::function<core::Task<std::string>()> ServerRead(Server server) {
        return [this, server]() -> core::Task<std::string> {
            ++serverCalls;
            // The failure travels inside the task, as that of an asynchronous read would, and is
            // not thrown at the caller.
            if (server == Server::Fails)
                return core::Tasks::FromException<std::string>(
                    std::make_exception_ptr(services::firebase::CloudException(
                        services::firebase::CloudErrorCode::Unavailable, "server down")));
            return core::Tasks::FromResult(std::string("server"));
        };
    }
};

TEST_F(FirebaseUtilityTest, ReadsCacheFirstAndFallsBackToAnExpiredEntry) {
    using S = FakeCache::State;
    // Saving is advised only where the server's value came back. An expired entry with the server
    // down gives "cached" with the error flag set and no save, so a caller can show old data and
    // still know the read failed. The forced row has a fresh entry too, yet gives no value when
    // the server fails.
    const Case cases[] = {
        {"fresh entry", S::Fresh, false, Server::Fails, "cached", false, false, 0},
        {"expired entry, server up", S::Expired, false, Server::Succeeds, "server", false, true, 1},
        {"expired entry, server down", S::Expired, false, Server::Fails, "cached", true, false, 1},
        {"no entry, server down", S::Missing, false, Server::Fails, std::nullopt, true, false, 1},
        {"forced, server down", S::Fresh, true, Server::Fails, std::nullopt, true, false, 1},
        {"forced, server up", S::Fresh, true, Server::Succeeds, "server", false, true, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        cache->state = c.cache;
        cache->value = "cached";
        // Both counters run on through the test, so each row starts them at zero.
        cache->reads = 0;
        serverCalls = 0;
        auto task =
            cloud::FirebaseUtility::Operate<std::string>(cache, c.forceToFetch, "key", ServerRead(c.server));
        // No frame has run. The cache and the server both answer with finished tasks, so Operate
        // must end within the call itself.
        ASSERT_TRUE(task.IsCompleted());
        auto result = task.Result();
        EXPECT_EQ(result.Result, c.result);
        EXPECT_EQ(result.HasError, c.hasError);
        EXPECT_EQ(result.ShouldSaveCache, c.shouldSave);
        EXPECT_EQ(serverCalls, c.serverCalls);
        // A forced call must not even look at the entry; any other reads it exactly once.
        EXPECT_EQ(cache->reads, c.forceToFetch ? 0 : 1);
    }
    // The capture covers all rows together, so these lines may come from different ones.
    EXPECT_TRUE(log.Contains("Data Retrieved from Cache"));
    EXPECT_TRUE(log.Contains("Retrieved Data Key: key"));
    EXPECT_TRUE(log.Contains("Error Fetching Data - Error: server down"));
    EXPECT_TRUE(log.Contains("Latest Cache will be used"));
}

TEST_F(FirebaseUtilityTest, AServerReadSlowerThanFiveSecondsCountsAsAFailure) {
    cache->state = FakeCache::State::Expired;
    cache->value = "cached";
    // Stays open until the test completes it by hand, so only the time limit can end the
    // operation.
    core::TaskCompletionSource<std::string> slow;
    auto pending = slow.GetTask();
    auto task =
        cloud::FirebaseUtility::Operate<std::string>(cache, false, "key", [pending] { return pending; });
    // 4.9 s is inside the limit of five; the next 0.2 s makes 5.1 s and passes it.
    RunSeconds(4.9);
    EXPECT_FALSE(task.IsCompleted());
    RunSeconds(0.2);
    ASSERT_TRUE(task.IsCompleted());
    auto result = task.Result();
    EXPECT_TRUE(result.HasError);
    EXPECT_EQ(result.Result, std::optional<std::string>("cached"));
    slow.TrySetResult("late"); // dropped
    RunFrames(1);
    EXPECT_EQ(task.Result().Result, std::optional<std::string>("cached"));
}

TEST_F(FirebaseUtilityTest, AnErrorReadingTheEntryFileEndsTheRead) {
    cache->state = FakeCache::State::FileError;
    auto task =
        cloud::FirebaseUtility::Operate<std::string>(cache, false, "key", ServerRead(Server::Succeeds));
    ASSERT_TRUE(task.IsCompleted());
    // A broken entry file is not turned into HasError: the task itself faults and the server is
    // never asked, though it would have succeeded.
    EXPECT_TRUE(task.IsFaulted());
    EXPECT_EQ(serverCalls, 0);
}

// The server read the level-set and store controllers give: a Firestore document from the server.
struct FirebaseUtilityCloudTest : FirebaseUtilityTest {
    // Members are built before this body runs, so data already has its folder although it is
    // declared last.
    FirebaseUtilityCloudTest() {
        services::firebase::LocalCloud::Stop();
        EXPECT_TRUE(services::firebase::LocalCloud::Start(data.path()));
        services::firebase::LocalCloud::AdminSetDocument("StoreItems/main", core::Json{{"coins", 5}});
    }
    // Clears the fault because it is static and would reach later tests. The body runs before the
    // members are destroyed, so the cloud stops while its folder object still exists.
    ~FirebaseUtilityCloudTest() override {
        services::firebase::LocalCloud::SetFault(services::firebase::CloudFault::None);
        services::firebase::LocalCloud::Stop();
    }
    static core::Task<core::Json> ReadMain() {
        auto document = cloud::FirebaseUtility::GetDocumentReferance("StoreItems/main");
        if (!document) throw std::invalid_argument("not a document path");
        // Source::Server asks for the server's answer and no local copy, so an offline server
        // shows as a failure.
        auto snapshot = co_await document->GetSnapshotAsync(services::firebase::Source::Server);
        co_return snapshot.ToDictionary();
    }
    test::TempFolder data;
};

TEST_F(FirebaseUtilityCloudTest, ReadsTheServerDocumentAndReportsAnOfflineServer) {
    std::function<core::Task<core::Json>()> read = [] { return ReadMain(); };
    auto online = cloud::FirebaseUtility::Operate<core::Json>(cache, true, "StoreItems/main", read);
    // Six seconds outlast the five-second limit, so the task has to be finished whether or not the
    // server answered.
    RunSeconds(6);
    ASSERT_TRUE(online.IsCompleted());
    auto result = online.Result();
    EXPECT_FALSE(result.HasError);
    EXPECT_TRUE(result.ShouldSaveCache);
    ASSERT_TRUE(result.Result.has_value());
    EXPECT_EQ((*result.Result)["coins"], 5);

    services::firebase::LocalCloud::SetFault(services::firebase::CloudFault::Offline);
    auto offline = cloud::FirebaseUtility::Operate<core::Json>(cache, true, "StoreItems/main", read);
    RunSeconds(6);
    ASSERT_TRUE(offline.IsCompleted());
    // The call is forced, so the failure leaves no fallback value.
    EXPECT_TRUE(offline.Result().HasError);
    EXPECT_FALSE(offline.Result().Result.has_value());
}

// Segments alternate from a collection at the root, so an even number names a document and an odd
// number a collection. "StoreItems/main" has two and is a document, "a/b/c" has three and is
// refused as one, and "users/u1/levels" has three and is a collection.
TEST(FirebaseUtilityPathTest, WalksCollectionsAndDocumentsAlternately) {
    auto document = cloud::FirebaseUtility::GetDocumentReferance("StoreItems/main");
    ASSERT_TRUE(document.has_value());
    EXPECT_EQ(document->Path(), "StoreItems/main");
    EXPECT_EQ(document->Id(), "main");
    EXPECT_FALSE(cloud::FirebaseUtility::GetDocumentReferance("StoreItems").has_value());
    EXPECT_FALSE(cloud::FirebaseUtility::GetDocumentReferance("a/b/c").has_value());

    auto collection = cloud::FirebaseUtility::GetCollectionReferance("users/u1/levels");
    ASSERT_TRUE(collection.has_value());
    EXPECT_EQ(collection->Path(), "users/u1/levels");
    EXPECT_FALSE(cloud::FirebaseUtility::GetCollectionReferance("users/u1").has_value());
    EXPECT_EQ(cloud::FirebaseUtility::GetDocumentReferance("users/u1/levels/l7")->Path(),
              "users/u1/levels/l7");
}

} // namespace
