#pragma once
// The league screens' ports. The season-ended popup's reward shown arriving at the gem counter
// through the economy's gem currency: display only (the league server already added the gems), in as
// many pieces as the reward makes at one and a half gems a piece, fifty at most.
#include <memory>

#include "core/di/Inject.h"
#include "leagues/LeaguePorts.h"

namespace core {
class DiContainer;
}

namespace ui {
class PopupService;
}

namespace app {

class GemSeasonRewardFlight final : public leagues::ISeasonRewardFlight {
public:
    static constexpr const char* Placement = "league_end_popup";

    using Inject = core::Deps<core::DiContainer>;
    explicit GemSeasonRewardFlight(std::shared_ptr<core::DiContainer> container) : container_(std::move(container)) {}
    bool FlyReward(std::int32_t reward, engine::Transform& from, std::function<void()> onArrived) override;

private:
    std::shared_ptr<core::DiContainer> container_;
};

// The leaderboard page's popup rules: the sequence of the season-result and nickname rules.
class LeaderboardPopupRules final : public leagues::ILeaderboardPopupRules {
public:
    using Inject = core::Deps<ui::PopupService>;
    explicit LeaderboardPopupRules(std::shared_ptr<ui::PopupService> popups) : popups_(std::move(popups)) {}
    void StartLeaderboardPopupSequence() override;

private:
    std::shared_ptr<ui::PopupService> popups_;
};

} // namespace app
