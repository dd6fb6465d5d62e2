#pragma once
// The option sets the developer panel lists. A set that lives with a scene comes from a source asked
// at every listing (none while its scene is closed), so the panel never reaches a torn-down scene's
// services. The panel's own calls (Press, SetFlag, ...) run an option the way its widgets do: a
// failure is logged and kept as the panel's last error, never thrown out of the panel.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "debug/options/DebugOption.h"

namespace debug {

class DebugOptionRegistry {
public:
    using Source = std::function<std::shared_ptr<DebugOptionSet>()>;

    void Add(std::shared_ptr<DebugOptionSet> set);
    void AddSource(Source source);

    // The sets available now, fixed ones first.
    std::vector<std::shared_ptr<DebugOptionSet>> Sets() const;
    // Categories in the order their first option comes.
    std::vector<std::string> Categories() const;
    // The option, or null. Valid while its set is (the sets returned by Sets() keep it).
    const DebugOption* Find(const std::string& category, const std::string& name) const;

    bool Press(const std::string& category, const std::string& name);
    bool SetFlag(const std::string& category, const std::string& name, bool value);
    bool SetText(const std::string& category, const std::string& name, const std::string& value);
    bool SetNumber(const std::string& category, const std::string& name, double value);
    bool SetInteger(const std::string& category, const std::string& name, int value);

    // Runs an option's call; false (and the error kept and logged) when it threw.
    bool Run(const DebugOption& option, const std::function<void()>& call);
    const std::string& lastError() const { return lastError_; }

private:
    bool RunNamed(const std::string& category, const std::string& name,
                  const std::function<void(const DebugOption&)>& call);

    std::vector<std::shared_ptr<DebugOptionSet>> fixed_;
    std::vector<Source> sources_;
    std::string lastError_;
};

} // namespace debug
