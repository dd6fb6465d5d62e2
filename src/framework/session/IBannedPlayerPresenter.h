#pragma once
// Shows a banned player why and for how long. The popup takes this place once the framework popup
// handler exists; until then the ban text goes to the log.
#include <memory>
#include <string>

#include "framework/logging/IDebugAdapter.h"
#include "framework/sondel/DateTimeOffset.h"

namespace framework {

class IBannedPlayerPresenter {
public:
    virtual ~IBannedPlayerPresenter() = default;
    // Returns whether the ban is on display. `until` is the minimum value when no end was given.
    virtual bool ShowBan(const std::string& reason, Sondel::DateTimeOffset until) = 0;
};

// Writes the ban text as a warning.
class LogBannedPlayerPresenter final : public IBannedPlayerPresenter {
public:
    static constexpr const char* Tag = "BannedPlayerPopup";

    explicit LogBannedPlayerPresenter(std::shared_ptr<IDebugAdapter> debugAdapter = nullptr)
        : debugAdapter_(std::move(debugAdapter)) {}
    bool ShowBan(const std::string& reason, Sondel::DateTimeOffset until) override;

private:
    std::shared_ptr<IDebugAdapter> debugAdapter_;
};

} // namespace framework
