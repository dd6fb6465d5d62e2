#pragma once
// A system library opened when a feature first needs it rather than by the loader at start, so a run
// that never plays sound or shows a notification never maps the library and everything it pulls in.
// The library stays loaded for the rest of the process once opened (its threads and callbacks may
// outlive the handle); closing the handle only drops our reference.
#include <initializer_list>
#include <memory>
#include <string>

namespace engine {

class SharedLibrary {
public:
    // The first of `names` (sonames, e.g. "libSDL2_mixer-2.0.so.0") that opens; empty, with the
    // loader's reason in `error`, when none does.
    static SharedLibrary Open(std::initializer_list<const char*> names, std::string& error);

    SharedLibrary() = default;
    explicit operator bool() const { return handle_ != nullptr; }

    // The symbol `name` of the library or of a library it depends on, cast to `T` (a function pointer
    // type such as decltype(&Mix_OpenAudio)); null when missing.
    template <typename T> T Symbol(const char* name) const { return reinterpret_cast<T>(Address(name)); }

    // Sets `pointer` (a function pointer) to the symbol `name`; false when it is missing.
    template <typename T> bool Resolve(T& pointer, const char* name) const {
        pointer = Symbol<T>(name);
        return pointer != nullptr;
    }

private:
    void* Address(const char* name) const;

    struct Close {
        void operator()(void* handle) const;
    };
    std::shared_ptr<void> handle_;
};

} // namespace engine
