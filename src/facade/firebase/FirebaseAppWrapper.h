#pragma once
// The last add-on loading step: makes sure Firebase's native dependencies are there before anything
// uses Firebase. A dependency problem leaves it not ready and the start-up goes on.
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "framework/core/IKorvelFrameworkInitializable.h"

namespace framework {

class FirebaseAppWrapper final : public IFirebaseAppWrapperInitializer, public IKorvelFrameworkDisposable {
public:
    static constexpr const char* Tag = "FirebaseAppWrapper";

    bool IsReady() const override { return isReady_; }
    // An error thrown by the dependency check fails the step (the step runner retries it).
    core::Task<void> LoadInitAsync() override;
    void Dispose() override;

private:
    static core::Task<void> Load(FirebaseAppWrapper* self);

    bool isReady_ = false;
    core::CancellationTokenSource cancellation_;
};

} // namespace framework
