#include "framework/sondel/SondelService.h"

#include "framework/sondel/SondelErrors.h"

namespace Sondel {

SondelService::SondelService(std::string objectName) : objectName_(std::move(objectName)) {}

SondelService::~SondelService() {
    // Requests still in flight end, and call nobody back: their caller may be gone too.
    life_->disposed = true;
    life_->destroyed = true;
    life_->source.Cancel();
}

void SondelService::Dispose() {
    if (life_->disposed) return;
    life_->disposed = true;
    life_->source.Cancel();
}

void SondelService::ThrowIfDisposed() const {
    if (life_->disposed) throw ObjectDisposedException(objectName_);
}

} // namespace Sondel
