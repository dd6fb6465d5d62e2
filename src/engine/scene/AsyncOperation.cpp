/*
 * Builds an operation whose completion is already set, so awaiting it continues at once.
 */
#include "engine/scene/AsyncOperation.h"

namespace engine {

AsyncOperation::AsyncOperation() : state_(std::make_shared<detail::AsyncOperationState>()) {
    state_->done = true;
    state_->progress = 1;
    state_->completion.TrySetResult();
}

} // namespace engine
