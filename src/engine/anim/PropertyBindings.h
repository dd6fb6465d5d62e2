#pragma once
// Where animated values go: a property name (as the clips key their curves, "alpha",
// "anchoredPosition.y") bound to a setter on one of the object's components. A value for an
// unbound name is dropped.
#include <functional>
#include <map>
#include <string>

namespace engine {

class PropertyBindings {
public:
    using Setter = std::function<void(float)>;

    void Bind(std::string property, Setter setter) { setters_[std::move(property)] = std::move(setter); }
    void Unbind(const std::string& property) { setters_.erase(property); }
    void Clear() { setters_.clear(); }
    bool Has(const std::string& property) const { return setters_.count(property) != 0; }
    // Returns whether a setter took the value.
    bool Apply(const std::string& property, float value) const {
        auto it = setters_.find(property);
        if (it == setters_.end()) return false;
        it->second(value);
        return true;
    }

private:
    std::map<std::string, Setter> setters_;
};

} // namespace engine
