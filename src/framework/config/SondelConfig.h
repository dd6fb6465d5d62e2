#pragma once
// A typed remote configuration record kept as a settings asset: the asset stores the record's starting
// values and names the configuration entry it reads. See SondelConfigWrapper.h for the working copy.
#include <memory>
#include <string>

#include "framework/config/IConfigurable.h"

namespace framework {

// A settings asset that can be disposed of.
class DisposableSettingsAsset {
public:
    virtual ~DisposableSettingsAsset() = default;
    virtual void Dispose() {}
};

class SondelConfig : public DisposableSettingsAsset {
public:
    // The name of the configuration rule on the backend (nothing reads it at run time).
    virtual std::string RuleName() const = 0;
    // The key of the entry in the remote configuration.
    virtual std::string ConfigName() const = 0;
    // The record, untyped. Setting a record of another type throws std::bad_cast and changes nothing.
    virtual std::shared_ptr<IConfigurable> ConfigData() const = 0;
    virtual void SetConfigData(std::shared_ptr<IConfigurable> data) = 0;
};

class IConfigContainer {
public:
    virtual ~IConfigContainer() = default;
    virtual std::shared_ptr<IConfigurable> Configurable() const = 0;
};

template <typename T> class ISondelConfigContainer {
public:
    virtual ~ISondelConfigContainer() = default;
    virtual std::shared_ptr<T> Data() const = 0;
    virtual void SetData(std::shared_ptr<T> data) = 0;
};

} // namespace framework
