/*
 * Restarts a target by awaiting its phases in order; a throwing phase stops the later ones.
 */
#include "framework/core/IKorvelFrameworkInitializable.h"

namespace framework {

core::Task<void> IKorvelFrameworkInitializable::RestartAsync() {
    co_await PreLoadInitAsync();
    co_await LoadInitAsync();
    co_await PostLoadInitAsync();
}

} // namespace framework
