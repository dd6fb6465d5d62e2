#pragma once
// Life-cycle hooks the container calls on services bound under them, in binding order:
// Initialize once when the container starts, Tick and LateTick every frame, Dispose at tear-down and
// LateDispose after every Dispose (the signal bus goes last, so services can still unsubscribe).
#include "core/IDisposable.h"

namespace core {

class IInitializable {
public:
    virtual ~IInitializable() = default;
    virtual void Initialize() = 0;
};

class ITickable {
public:
    virtual ~ITickable() = default;
    virtual void Tick() = 0;
};

class ILateTickable {
public:
    virtual ~ILateTickable() = default;
    virtual void LateTick() = 0;
};

class ILateDisposable {
public:
    virtual ~ILateDisposable() = default;
    virtual void LateDispose() = 0;
};

} // namespace core
