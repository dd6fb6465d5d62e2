#pragma once
// Something that releases what it holds when told to. Shared by the container's life cycle, signal
// subscriptions and reactive subscriptions.

namespace core {

class IDisposable {
public:
    virtual ~IDisposable() = default;
    virtual void Dispose() = 0;
};

} // namespace core
