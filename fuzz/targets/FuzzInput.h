#pragma once
// What every target shares: the input as text, quiet logs, and a check that stops the run loudly.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "core/log/Log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// The parsers log what they refuse; millions of such lines say nothing.
inline void QuietLogs() {
    core::Log::SetConsoleEnabled(false);
}

// A property of the parser that must hold for every input.
inline void Require(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

} // namespace fuzz

#define PELLUM_FUZZ_INIT                                                                                     \
    extern "C" int LLVMFuzzerInitialize(int*, char***) {                                                    \
        fuzz::QuietLogs();                                                                                  \
        return 0;                                                                                           \
    }
