#pragma once
// The current culture's name as an injectable value.
#include <string>

#include "core/di/Installer.h"

namespace framework {

class ICultureInfo {
public:
    virtual ~ICultureInfo() = default;
    // A language and region code such as "de-AT".
    virtual std::string Name() const = 0;
};

// The device culture at the time the adapter was made; later changes do not reach it.
class CultureInfoAdapter final : public ICultureInfo {
public:
    CultureInfoAdapter();
    std::string Name() const override { return name_; }

private:
    std::string name_;
};

// Binds ICultureInfo to one shared CultureInfoAdapter.
class GlobalizationInstaller final : public core::Installer {
public:
    void InstallBindings(core::DiContainer& container) override;
};

} // namespace framework
