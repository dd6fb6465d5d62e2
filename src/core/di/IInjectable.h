#pragma once
// A scene component that takes its collaborators from a container. The app's instantiate hook calls
// InjectFrom on every such component of a new object tree; the usual body is `container.Inject(*this)`,
// which calls the component's Construct.
namespace core {

class DiContainer;

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectFrom(DiContainer& container) = 0;
};

} // namespace core
