#pragma once
// Marks a record class that a typed remote configuration entry is read into.

namespace framework {

class IConfigurable {
public:
    virtual ~IConfigurable() = default;
};

} // namespace framework
