/*
 * Builds DebugOption values for option sets. Each builder passes the category, name and kind
 * through one shared helper, then fills in the callbacks that belong to that kind and leaves the
 * rest empty. DebugOption::readOnly() chooses by kind which callback to test, so the kind a
 * builder passes and the fields it fills must agree.
 */
#include "debug/options/DebugOption.h"

#include <utility>

namespace debug {

namespace {
// The kind is a required argument, as the struct's default of Button would make readOnly() test
// press and ignore the setter.
DebugOption Named(std::string category, std::string name, DebugOptionKind kind) {
    DebugOption option;
    option.category = std::move(category);
    option.name = std::move(name);
    option.kind = kind;
    return option;
}
} // namespace

DebugOption ButtonOption(std::string category, std::string name, std::function<void()> press) {
    auto option = Named(std::move(category), std::move(name), DebugOptionKind::Button);
    option.press = std::move(press);
    return option;
}

DebugOption FlagOption(std::string category, std::string name, std::function<bool()> get,
                       std::function<void(bool)> set) {
    auto option = Named(std::move(category), std::move(name), DebugOptionKind::Flag);
    option.getFlag = std::move(get);
    option.setFlag = std::move(set);
    return option;
}

DebugOption TextOption(std::string category, std::string name, std::function<std::string()> get,
                       std::function<void(const std::string&)> set) {
    auto option = Named(std::move(category), std::move(name), DebugOptionKind::Text);
    option.getText = std::move(get);
    option.setText = std::move(set);
    return option;
}

DebugOption NumberOption(std::string category, std::string name, std::function<double()> get,
                         std::function<void(double)> set, double minimum, double maximum) {
    auto option = Named(std::move(category), std::move(name), DebugOptionKind::Number);
    option.getNumber = std::move(get);
    option.setNumber = std::move(set);
    // Equal bounds, such as the default 0 and 0, make the panel draw an input field; 0 and 10 make
    // it draw a slider.
    option.minimum = minimum;
    option.maximum = maximum;
    return option;
}

DebugOption IntegerOption(std::string category, std::string name, std::function<int()> get,
                          std::function<void(int)> set) {
    auto option = Named(std::move(category), std::move(name), DebugOptionKind::Integer);
    option.getInteger = std::move(get);
    option.setInteger = std::move(set);
    return option;
}

DebugOption ChoiceOption(std::string category, std::string name, std::vector<std::string> choices,
                         std::function<int()> get, std::function<void(int)> set) {
    auto option = Named(std::move(category), std::move(name), DebugOptionKind::Choice);
    option.choices = std::move(choices);
    // A choice shares the integer accessors, carrying a zero-based index: with three choices, 0 to
    // 2 name an entry.
    option.getInteger = std::move(get);
    option.setInteger = std::move(set);
    return option;
}

} // namespace debug
