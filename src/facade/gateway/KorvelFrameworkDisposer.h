/*
 * Tears the framework down in two passes over lists collected by the container. BeforeDispose
 * visits the configuration records alone; Dispose then takes the services and after them the
 * records. The gateway calls them in that order and cancels its running start-up in between.
 */
#pragma once
// Disposes the framework services and the configuration records, in container order.
#include <memory>
#include <vector>

#include "core/di/Inject.h"
#include "framework/core/IKorvelFrameworkInitializable.h"

namespace framework {

class IKorvelFrameworkDisposer {
public:
    virtual ~IKorvelFrameworkDisposer() = default;
    virtual void Dispose() = 0;
    virtual void BeforeDispose() = 0;
};

class KorvelFrameworkDisposer final : public IKorvelFrameworkDisposer {
public:
    using Inject = core::Deps<core::All<IKorvelFrameworkDisposable>, core::All<IKorvelDisposable>>;
    KorvelFrameworkDisposer(std::vector<std::shared_ptr<IKorvelFrameworkDisposable>> disposables,
                            std::vector<std::shared_ptr<IKorvelDisposable>> configs)
        : disposables_(std::move(disposables)), configs_(std::move(configs)) {}

    void BeforeDispose() override {
        for (auto& c : configs_) c->BeforeDispose();
    }
    // An error stops the walk and reaches the caller.
    void Dispose() override {
        // Services go first, while the records they may read are not yet disposed.
        for (auto& d : disposables_) d->Dispose();
        for (auto& c : configs_) c->Dispose();
    }

private:
    // Both lists are fixed at construction, so each restart disposes the same objects again.
    std::vector<std::shared_ptr<IKorvelFrameworkDisposable>> disposables_;
    std::vector<std::shared_ptr<IKorvelDisposable>> configs_;
};

} // namespace framework
