#pragma once
#include <memory>
#include <string>

#include "core/reactive/ReactiveProperty.h"
#include "core/tasks/Task.h"

namespace framework {

class IKorvelFrameworkInitializer {
public:
    virtual ~IKorvelFrameworkInitializer() = default;
    virtual bool IsReady() const = 0;
    // True once a loading step has failed all its retries in this run; a restart clears it.
    virtual bool HasFailed() const { return false; }
    // Fresh read-only views of the same observables.
    virtual std::shared_ptr<core::IReadOnlyReactiveProperty<float>> Progress() const = 0;
    virtual std::shared_ptr<core::IReadOnlyReactiveProperty<std::string>> CurrentLoadingInfo() const = 0;
    virtual core::Task<void> Init() = 0;
    virtual void OnDispose() = 0;
};

} // namespace framework
