/*
 * Opens a library by trying sonames in order and looks symbols up through the shared handle.
 */
#include "engine/app/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

void SharedLibrary::Close::operator()(void* handle) const {
    if (handle) ::dlclose(handle);
}

SharedLibrary SharedLibrary::Open(std::initializer_list<const char*> names, std::string& error) {
    SharedLibrary library;
    error.clear();
    for (const char* name : names) {
        // NODELETE: a library that started threads (an audio device's mixer) must never be unmapped.
        void* handle = ::dlopen(name, RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (handle) {
            library.handle_ = std::shared_ptr<void>(handle, Close{});
            error.clear();
            return library;
        }
        // Read once into a variable, because dlerror clears the message as it returns it.
        const char* why = ::dlerror();
        if (!error.empty()) error += "; ";
        error += why ? why : name;
    }
    return library;
}

void* SharedLibrary::Address(const char* name) const {
    // The check matters: glibc takes a null handle as RTLD_DEFAULT and would search the whole
    // process.
    return handle_ ? ::dlsym(handle_.get(), name) : nullptr;
}

} // namespace engine
