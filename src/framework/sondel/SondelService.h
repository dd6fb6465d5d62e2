#pragma once
// Base of the SDK's backend services: a name, a disposed flag and a lifetime that Dispose cancels,
// so requests still in flight end with the service.
#include <memory>
#include <string>

#include "core/tasks/Cancellation.h"

namespace Sondel {

class SondelService {
public:
    virtual ~SondelService();
    SondelService(const SondelService&) = delete;
    SondelService& operator=(const SondelService&) = delete;

    // Marks the service disposed and cancels its requests; afterwards its operations throw an
    // ObjectDisposedException. Calling it again does nothing.
    virtual void Dispose();
    bool IsDisposed() const { return life_->disposed; }

    // Shared with the service's coroutines, which may outlive the service object.
    struct Life {
        bool disposed = false;
        bool destroyed = false; // the service object is gone: no callbacks any more
        core::CancellationTokenSource source;
    };
    std::shared_ptr<Life> life() const { return life_; }

protected:
    explicit SondelService(std::string objectName);

    void ThrowIfDisposed() const;
    core::CancellationToken Lifetime() const { return life_->source.Token(); }

private:
    std::string objectName_;
    std::shared_ptr<Life> life_ = std::make_shared<Life>();
};

} // namespace Sondel
