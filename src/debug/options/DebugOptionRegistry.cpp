/*
 * Gathers option sets from two places, those added once and those a source supplies at each
 * listing, and runs their options with failures caught. Every lookup goes through Sets(), so it
 * sees what is available at that moment. Press and the setters share RunNamed, which finds the
 * option, refuses a read-only one and hands the call to Run. Failures overwrite one lastError_,
 * which a later success does not clear.
 */
#include "debug/options/DebugOptionRegistry.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "core/log/Log.h"

namespace debug {

void DebugOptionRegistry::Add(std::shared_ptr<DebugOptionSet> set) {
    if (set) fixed_.push_back(std::move(set));
}

void DebugOptionRegistry::AddSource(Source source) {
    if (source) sources_.push_back(std::move(source));
}

// The returned shared pointers keep the sets alive for the caller. A source that gives null is
// skipped for this listing.
std::vector<std::shared_ptr<DebugOptionSet>> DebugOptionRegistry::Sets() const {
    auto sets = fixed_;
    for (const auto& source : sources_)
        if (auto set = source()) sets.push_back(std::move(set));
    return sets;
}

std::vector<std::string> DebugOptionRegistry::Categories() const {
    std::vector<std::string> categories;
    // The linear search keeps first-seen order without duplicates: options in categories A, B, A
    // give A, B.
    for (const auto& set : Sets())
        for (const auto& option : set->Options())
            if (std::find(categories.begin(), categories.end(), option.category) == categories.end())
                categories.push_back(option.category);
    return categories;
}

// The first match in listing order wins, so a fixed set hides a source's option with the same
// category and name.
const DebugOption* DebugOptionRegistry::Find(const std::string& category, const std::string& name) const {
    for (const auto& set : Sets())
        for (const auto& option : set->Options())
            if (option.category == category && option.name == name) return &option;
    return nullptr;
}

// An empty call is reported too, since std::function then throws bad_function_call, a
// std::exception. An option "Clear" that throws "disk full" leaves "Clear: disk full".
bool DebugOptionRegistry::Run(const DebugOption& option, const std::function<void()>& call) {
    try {
        call();
        return true;
    } catch (const std::exception& e) {
        lastError_ = option.name + ": " + e.what();
    } catch (...) {
        lastError_ = option.name + ": failed";
    }
    core::Log::Error("DeveloperPanel: " + lastError_);
    return false;
}

bool DebugOptionRegistry::RunNamed(const std::string& category, const std::string& name,
                                   const std::function<void(const DebugOption&)>& call) {
    // The sets stay alive for the call even when a source would drop them meanwhile.
    const auto sets = Sets();
    for (const auto& set : sets)
        for (const auto& option : set->Options())
            if (option.category == category && option.name == name) {
                // This tests the option's own kind, not the kind of call: SetFlag on an editable
                // text option gets past it, and Run then catches the throw from the empty setFlag.
                if (option.readOnly()) {
                    lastError_ = name + " cannot be changed";
                    return false;
                }
                return Run(option, [&] { call(option); });
            }
    lastError_ = "no option " + category + "/" + name;
    core::Log::Warning("DeveloperPanel: " + lastError_);
    return false;
}

bool DebugOptionRegistry::Press(const std::string& category, const std::string& name) {
    return RunNamed(category, name, [](const DebugOption& o) { o.press(); });
}

bool DebugOptionRegistry::SetFlag(const std::string& category, const std::string& name, bool value) {
    return RunNamed(category, name, [value](const DebugOption& o) { o.setFlag(value); });
}

bool DebugOptionRegistry::SetText(const std::string& category, const std::string& name, const std::string& value) {
    return RunNamed(category, name, [&value](const DebugOption& o) { o.setText(value); });
}

bool DebugOptionRegistry::SetNumber(const std::string& category, const std::string& name, double value) {
    return RunNamed(category, name, [value](const DebugOption& o) { o.setNumber(value); });
}

bool DebugOptionRegistry::SetInteger(const std::string& category, const std::string& name, int value) {
    return RunNamed(category, name, [value](const DebugOption& o) { o.setInteger(value); });
}

} // namespace debug
