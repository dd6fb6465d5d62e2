#include "framework/common/DestroyObserver.h"

#include "core/tasks/Task.h"
#include "core/tasks/Waits.h"

namespace framework {
namespace {
// The action travels by value: the component is gone by the time it runs.
core::Task<void> RunAtEndOfFrame(std::function<void()> action) {
    co_await core::Tasks::WaitForEndOfFrame();
    action();
}
} // namespace

void DestroyObserver::OnDestroy() {
    if (!onDestroyAction_) return;
    RunAtEndOfFrame(std::move(onDestroyAction_)).Forget();
}

} // namespace framework
