#pragma once
// One entry of the developer panel: a value the tester can read (and, with a setter, edit) or an
// action without arguments, listed under a category. The panel shows a flag as a checkbox, text as a
// text field, a number as a field or, with a range, a slider, a choice as a combo box and an action as
// a button; a value without a setter is shown but cannot be edited.
#include <functional>
#include <string>
#include <vector>

namespace debug {

enum class DebugOptionKind { Button, Flag, Text, Number, Integer, Choice };

struct DebugOption {
    std::string category;
    std::string name;
    DebugOptionKind kind = DebugOptionKind::Button;

    std::function<void()> press;
    std::function<bool()> getFlag;
    std::function<void(bool)> setFlag;
    std::function<std::string()> getText;
    std::function<void(const std::string&)> setText;
    std::function<double()> getNumber;
    std::function<void(double)> setNumber;
    double minimum = 0, maximum = 0; // a slider when maximum > minimum
    // Integer values and the index of a choice.
    std::function<int()> getInteger;
    std::function<void(int)> setInteger;
    std::vector<std::string> choices;

    bool readOnly() const {
        switch (kind) {
        case DebugOptionKind::Button: return !press;
        case DebugOptionKind::Flag: return !setFlag;
        case DebugOptionKind::Text: return !setText;
        case DebugOptionKind::Number: return !setNumber;
        case DebugOptionKind::Integer:
        case DebugOptionKind::Choice: return !setInteger;
        }
        return true;
    }
};

// Builders, so an option set reads as a table.
DebugOption ButtonOption(std::string category, std::string name, std::function<void()> press);
DebugOption FlagOption(std::string category, std::string name, std::function<bool()> get,
                       std::function<void(bool)> set);
DebugOption TextOption(std::string category, std::string name, std::function<std::string()> get,
                       std::function<void(const std::string&)> set);
DebugOption NumberOption(std::string category, std::string name, std::function<double()> get,
                         std::function<void(double)> set, double minimum = 0, double maximum = 0);
DebugOption IntegerOption(std::string category, std::string name, std::function<int()> get,
                          std::function<void(int)> set);
DebugOption ChoiceOption(std::string category, std::string name, std::vector<std::string> choices,
                         std::function<int()> get, std::function<void(int)> set);

// A plain object whose options the panel lists.
class DebugOptionSet {
public:
    virtual ~DebugOptionSet() = default;
    const std::vector<DebugOption>& Options() const { return options_; }

protected:
    std::vector<DebugOption> options_;
};

} // namespace debug
