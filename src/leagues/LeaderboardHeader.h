#pragma once
// The header of the leaderboard page, one view per league tier and one for a player outside the
// leagues: the league's name, the time left in the season (set once per build; it does not tick) and
// the two buttons, the leagues popup and the information panel. The page replaces the whole view
// whenever it builds the header.
#include <functional>
#include <optional>
#include <string>

#include "core/time/Clock.h"
#include "engine/scene/Component.h"
#include "engine/scene/ObjectRef.h"
#include "leagues/League.h"

namespace engine {
class Button;
class Image;
class Text;
class Transform;
} // namespace engine

namespace leagues {

struct LeaderboardViewTemplate;

class LeaderboardHeader final : public engine::Component {
public:
    using Localize = std::function<std::string(const std::string&)>;

    engine::ObjectRef<engine::Image> leaderboardImage;
    engine::ObjectRef<engine::Text> leaderboardNameText, leaderboardDurationText;
    engine::ObjectRef<engine::Button> infoButton, infoPanelButton;
    LeaderboardType leaderboardType = LeaderboardType::Unranked;

    void Init() {}
    void SetLeaderboardNameText(const std::string& text);
    // Hidden without an end time; otherwise "{ends-in} {d}{days-d} {h}{hour-h} {m}{minute-m}" from now.
    void SetLeaderboardDuration(std::optional<core::UtcTime> endTime, const Localize& localize);
};

// The header view of that template under `container`: the unranked look for the Unranked record,
// the league's otherwise.
LeaderboardHeader& MakeLeaderboardHeader(engine::Transform& container, const LeaderboardViewTemplate& view);

} // namespace leagues
