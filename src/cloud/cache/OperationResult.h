#pragma once
// What a cache-first read of server content gives back.
#include <optional>

namespace cloud {

template <typename T> struct OperationResult {
    // Fresh from the cache or the server, or an expired cached value after a server failure.
    std::optional<T> Result;
    // The server read was tried and failed (error or time limit).
    bool HasError = false;
    // The value came from the server; the caller writes it back to the cache.
    bool ShouldSaveCache = false;
};

} // namespace cloud
