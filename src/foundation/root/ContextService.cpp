#include "foundation/root/ContextService.h"

#include <algorithm>

#include "core/log/Log.h"

namespace foundation {

namespace {
bool Holds(const std::vector<std::weak_ptr<core::DiContainer>>& stack, const core::DiContainer* c) {
    return std::any_of(stack.begin(), stack.end(), [c](const auto& w) { return w.lock().get() == c; });
}
} // namespace

void ContextService::AddContainer(const std::shared_ptr<core::DiContainer>& container) {
    if (!container) return;
    if (Holds(containers_, container.get())) {
        core::Log::Warning("Container already exists!");
        return;
    }
    containers_.push_back(container);
}

void ContextService::RemoveContainer(const std::shared_ptr<core::DiContainer>& container) {
    if (!container || !Holds(containers_, container.get())) {
        core::Log::Warning("Container does not exist!");
        return;
    }
    containers_.pop_back();
}

std::shared_ptr<core::DiContainer> ContextService::GetContainer() const {
    if (containers_.empty()) return nullptr;
    return containers_.back().lock();
}

} // namespace foundation
