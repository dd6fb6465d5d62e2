/*
 * Turns an exception caught while an input handler ran into one error log line that names the
 * component's type, its object and the failure text.
 */
#include "engine/input/ExecuteEvents.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "core/log/Log.h"

namespace engine::input::detail {

void ReportHandlerFailure(const Component& component, const char* what) {
    int status = 0;
    const char* raw = typeid(component).name();
    char* demangled = abi::__cxa_demangle(raw, nullptr, nullptr, &status);
    // When demangling fails the raw name is used; the string copies it before the buffer is freed.
    std::string type = (status == 0 && demangled) ? demangled : raw;
    std::free(demangled);
    std::string object = component.IsDestroyed() ? std::string("(destroyed)") : component.name();
    core::Log::ErrorF("An input handler of {} on '{}' failed: {}", type, object, what);
}

} // namespace engine::input::detail
