/*
 * Builds the top part of the leaderboard page in code and fills in its texts. The build function
 * creates the elements once and keeps them in the component's references; the setters then write
 * through those references and skip one that is empty, so the same component serves both looks.
 * The labels start blank, so the setters have to run after the build for a name or a countdown to
 * show.
 */
#include "leagues/LeaderboardHeader.h"

#include <chrono>

#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "leagues/LeaderboardRows.h"
#include "leagues/LeaderboardTemplate.h"
#include "leagues/LeagueViews.h"

namespace leagues {

using namespace views;

void LeaderboardHeader::SetLeaderboardNameText(const std::string& text) {
    if (auto* name = leaderboardNameText.Get()) name->setText(text);
}

void LeaderboardHeader::SetLeaderboardDuration(std::optional<core::UtcTime> endTime, const Localize& localize) {
    auto* duration = leaderboardDurationText.Get();
    if (!duration) return;
    // The object is switched off, not just blanked; a later call with an end time switches it on
    // again.
    duration->gameObject().SetActive(endTime.has_value());
    if (!endTime) return;
    // The cast drops fractions of a second: 90061.9 seconds left become 90061, shown as 1 day, 1
    // hour and 1 minute.
    const auto left = std::chrono::duration_cast<std::chrono::seconds>(*endTime - engine::Time::utcNow()).count();
    duration->setText(SeasonCountdownText(left, localize));
}

LeaderboardHeader& MakeLeaderboardHeader(engine::Transform& container, const LeaderboardViewTemplate& view) {
    const bool unranked = view.leaderboardType == LeaderboardType::Unranked;
    auto& rt = engine::StretchToParent(
        engine::MakeUiElement(unranked ? "LeaderboardHeaderUnranked" : "LeaderboardHeader", container, {0, 0}, {0, 0}));
    auto& header = rt.gameObject().AddComponent<LeaderboardHeader>();
    header.leaderboardType = view.leaderboardType;
    // This branch leaves leaderboardDurationText empty, so SetLeaderboardDuration returns at its
    // first check; the other branch leaves leaderboardImage empty.
    if (unranked) {
        // Outside the leagues: a plain grey plate with the name and no season to count down.
        header.leaderboardImage = &Box("UnrankedPlate", rt, {0, 880}, {500, 100}, TierColor(LeaderboardType::Unranked));
        header.leaderboardNameText = &Label("LeagueName", rt, "", {0, 880}, {480, 80}, 56);
        header.leaderboardNameText->setColor(kRow);
    } else {
        header.leaderboardNameText = &Label("LeagueName", rt, "", {0, 880}, {560, 80}, 56);
        header.leaderboardDurationText = &Label("SeasonCountdown", rt, "", {0, 810}, {900, 50}, 34);
    }
    header.infoButton = &engine::MakeTextButton("InfoButton", rt, "Leagues", {380, 880}, {260, 100}, kInk, 40);
    header.infoPanelButton = &engine::MakeTextButton("InfoPanelButton", rt, "?", {480, 792}, {80, 70}, kInk, 40);
    return header;
}

} // namespace leagues
