#pragma once
// Small disposables: one that runs an action once, for handing out "undo" handles.
#include <functional>
#include <memory>
#include <utility>

#include "core/IDisposable.h"

namespace core {

class Disposable final : public IDisposable {
public:
    // Runs `onDispose` on the first Dispose; later calls do nothing.
    static std::shared_ptr<IDisposable> Create(std::function<void()> onDispose) {
        return std::make_shared<Disposable>(std::move(onDispose));
    }

    explicit Disposable(std::function<void()> onDispose) : onDispose_(std::move(onDispose)) {}

    void Dispose() override {
        auto action = std::move(onDispose_);
        onDispose_ = nullptr;
        if (action) action();
    }

private:
    std::function<void()> onDispose_;
};

} // namespace core
