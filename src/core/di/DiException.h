#pragma once
#include <stdexcept>

namespace core {

// A wiring fault: an unbound type, an ambiguous binding, a dependency cycle, a misused pool.
class DiException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace core
