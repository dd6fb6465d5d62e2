// A service's lifetime: ended by the container that built it, before any Dispose hook, or by its end.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/di/DiContainer.h"
#include "core/events/Event.h"
#include "core/tasks/TaskCompletionSource.h"

namespace {

using Trace = std::vector<std::string>;

struct Source {
    core::Event<> changed;
};

// Starts work on its lifetime token and keeps a subscription for its lifetime.
class Worker : public core::ServiceLifetime, public core::IInitializable, public core::IDisposable {
public:
    using Inject = core::Deps<Source, Trace>;
    Worker(std::shared_ptr<Source> source, std::shared_ptr<Trace> trace)
        : source_(std::move(source)), trace_(std::move(trace)) {}
    void Initialize() override {
        // The handler captures the shared trace and not the worker, so it never touches worker
        // members. The kept subscription is what stops it when the lifetime ends.
        KeepForLifetime(source_->changed.Add([trace = trace_] { trace->push_back("changed"); }));
        // The task is not awaited by anyone. Run is static and takes the token and trace by value,
        // so the coroutine owns what it needs and can resume after the worker is gone.
        Run(pending.GetTask(), LifetimeToken(), trace_).Forget();
    }
    void Dispose() override {
        // Records which came first, so the expected trace proves that the token was cancelled
        // before this hook ran.
        trace_->push_back(LifetimeEnded() ? "dispose after the end" : "dispose before the end");
    }

    // Waits on something that knows nothing of the token, then checks it before going on.
    static core::Task<void> Run(core::Task<int> work, core::CancellationToken lifetime,
                                std::shared_ptr<Trace> trace) {
        // Completing the task does not cancel anything, and the lifetime may have ended during the
        // wait. The token has to be read after this point; a check made before it would miss that.
        auto value = co_await work;
        if (lifetime.IsCancellationRequested()) {
            trace->push_back("work stopped");
            co_return;
        }
        trace->push_back("work done " + std::to_string(value));
    }

    // Public so that a test decides when the work finishes, before or after the lifetime has
    // ended.
    core::TaskCompletionSource<int> pending;

private:
    std::shared_ptr<Source> source_;
    std::shared_ptr<Trace> trace_;
};

class ServiceLifetimeTest : public ::testing::Test {
protected:
    void Bind(core::DiContainer& c) {
        c.Bind<Source>().FromInstance(source);
        c.Bind<Trace>().FromInstance(trace);
    }
    // Shared with the container and the workers, so both objects can still be fired and read after
    // those are gone.
    std::shared_ptr<Source> source = std::make_shared<Source>();
    std::shared_ptr<Trace> trace = std::make_shared<Trace>();
};

TEST_F(ServiceLifetimeTest, TheContainerEndsTheLifetimeOfWhatItBuiltBeforeAnyDispose) {
    auto container = core::DiContainer::Create();
    Bind(*container);
    // Binding the interfaces as well lets the container run Initialize and Dispose on the worker,
    // while Resolve<Worker> still finds the same single object.
    container->BindInterfacesAndSelfTo<Worker>().AsSingle().NonLazy();
    container->Initialize();
    auto worker = container->Resolve<Worker>(); // kept past the container's dispose
    const auto token = worker->LifetimeToken();
    int endings = 0;
    // Counts how often the token's callback runs: the ending must be reported once, not again for
    // a later step of the shutdown.
    auto registration = token.Register([&] { ++endings; });

    source->changed.Invoke();
    container->Dispose();
    EXPECT_TRUE(token.IsCancellationRequested());
    EXPECT_EQ(endings, 1);
    source->changed.Invoke(); // the kept subscription ended with the lifetime
    // The work succeeds with 7, but Run resumes with a cancelled token, so it logs "work stopped"
    // instead of "work done 7".
    worker->pending.TrySetResult(7);
    EXPECT_EQ(*trace, (Trace{"changed", "dispose after the end", "work stopped"}));
}

TEST_F(ServiceLifetimeTest, AnObjectBoundFromInstanceKeepsItsLifetime) {
    // Built by the test and only handed to the container, so the container going out of scope must
    // leave its lifetime running.
    auto outside = std::make_shared<Worker>(source, trace);
    {
        auto container = core::DiContainer::Create();
        container->Bind<Worker>().FromInstance(outside);
        container->Initialize();
    }
    EXPECT_FALSE(outside->LifetimeEnded());
}

TEST_F(ServiceLifetimeTest, DestroyingAServiceEndsItsLifetime) {
    core::CancellationToken token;
    // Separate from the worker's own pending, which dies with the worker. This one survives the
    // block, so the waiting Run can be resumed afterwards.
    core::TaskCompletionSource<int> pending;
    {
        Worker worker(source, trace);
        token = worker.LifetimeToken();
        Worker::Run(pending.GetTask(), token, trace).Forget();
        worker.Initialize();
        source->changed.Invoke();
    }
    EXPECT_TRUE(token.IsCancellationRequested());
    source->changed.Invoke();
    pending.TrySetResult(1);
    // There is no "dispose" entry because destroying the worker ends its lifetime without calling
    // Dispose. The second Invoke adds nothing either, as the kept subscription has ended.
    EXPECT_EQ(*trace, (Trace{"changed", "work stopped"}));
}

} // namespace
