#pragma once
// An installer adds a group of bindings to a container; scenes and components run theirs in a fixed
// order while their container is built (DiContainer::Install).

namespace core {

class DiContainer;

class Installer {
public:
    virtual ~Installer() = default;
    virtual void InstallBindings(DiContainer& container) = 0;
};

} // namespace core
