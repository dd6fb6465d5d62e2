#pragma once
// The base of the factories through which the privacy services obtain their dialogs, so the framework
// does not depend on the dialog classes behind them.
#include <memory>

namespace framework::privacy {

template <typename T> class DialogAdapterFactoryBase {
public:
    virtual ~DialogAdapterFactoryBase() = default;
    virtual std::shared_ptr<T> Create() = 0;
};

} // namespace framework::privacy
