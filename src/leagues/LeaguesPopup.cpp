/*
 * Once the popup has appeared, a coroutine fetches the leagues, turns them into rows, draws one
 * cell per row and scrolls to the player's league. The rows live in data_, which both the drawing
 * and the scrolling read, so it must be filled first. Cell positions and the scroll offset are
 * both worked out from CellHeight and the row index and have to agree. The template builder at the
 * end creates the fixed parts and stores them in the popup's references, which the other methods
 * test before use.
 */
#include "leagues/LeaguesPopup.h"

#include <algorithm>

#include "cloud/IUserController.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "foundation/localization/LocalizationService.h"
#include "leagues/ILeagueController.h"
#include "leagues/LeagueViews.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/scroll/VerticalList.h"

namespace leagues {

using namespace views;

namespace {
// The star positions in ReloadData start at -80 and step by 80, which is centred for three stars;
// another count needs another start.
constexpr int kStars = 3;
// Used both as the height of the list element and in the scroll arithmetic, so the two stay equal.
constexpr float kListHeight = 1100;
} // namespace

// Every service is optional and may be null; the code that uses one copes with its absence.
void LeaderboardsPopup::Construct(core::Optional<ILeagueController> leagueController,
                                  core::Optional<cloud::IUserController> userController,
                                  core::Optional<foundation::LocalizationService> localization,
                                  core::Optional<ui::FeedbackService> feedbackService) {
    leagueController_ = leagueController;
    userController_ = userController;
    localization_ = localization;
    feedbackService_ = feedbackService;
}

void LeaderboardsPopup::InjectPopup(core::DiContainer& container) { container.Inject(*this); }

void LeaderboardsPopup::SetTitleText(const std::string& text) {
    if (titleText) titleText->setText(text);
}

void LeaderboardsPopup::SetSubTitleText(const std::string& text) {
    if (subTitleText) subTitleText->setText(text);
}

void LeaderboardsPopup::PostAppear() {
    BasePopup::PostAppear();
    // Ends a build left over from an earlier appearance. The source is then replaced, since a
    // token from the cancelled one would stop the new build too.
    cts_.Cancel();
    cts_ = core::CancellationTokenSource();
    build_ = StartAsync(cts_.Token());
}

void LeaderboardsPopup::OnDestroy() {
    // A build still waiting for the leagues holds `this`; cancelling makes it stop at its token
    // check instead of going on to draw into a destroyed popup.
    cts_.Cancel();
    BasePopup::OnDestroy();
}

// Failures are caught here and logged, and a cancellation ends quietly, so neither leaves through
// BuildTask().
core::Task<void> LeaderboardsPopup::StartAsync(core::CancellationToken token) {
    try {
        ToastWhenOffline(feedbackService_.get());
        if (!leagueController_) co_return;
        auto read = leagueController_->GetLeagues(false, token);
        const auto leagues = co_await read;
        // The popup may have gone while the leagues were being read, so this comes before the
        // first use of a member after the wait.
        token.ThrowIfCancellationRequested();
        auto user = userController_ ? userController_->User() : nullptr;
        // Without a user the league is -1, which marks no league that has an id of 0 or above. A
        // key without a translation is shown as it is.
        data_ = LeaderboardsPopupRows(leagues, user ? user->League() : -1, [this](const std::string& key) {
            const std::string text = localization_ ? localization_->GetLocalizedString(key, "UI") : std::string();
            return text.empty() ? key : text;
        });
        if (loading) loading->gameObject().SetActive(false);
        ReloadData();
        ScrollToActiveLeaderboard();
        core::Log::Info("LeaguesPopup: " + std::to_string(data_.size()) + " leagues");
    } catch (const core::OperationCanceledException&) {
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("LeaguesPopup: the list could not be built: ") + e.what());
    }
}

void LeaderboardsPopup::ReloadData() {
    if (!content) return;
    // Cells from an earlier build are removed first, or a second appearance would stack new ones
    // on them.
    ClearChildren(*content);
    const float total = CellHeight * static_cast<float>(data_.size());
    content->setSizeDelta({0, total});
    for (std::size_t i = 0; i < data_.size(); ++i) {
        const auto& row = data_[i];
        // Positions count from the middle of the content, so total / 2 is its top edge. With 4
        // rows total is 904: row 0 sits at 452 - 113 = 339 and row 3 at 452 - 791 = -339.
        const float y = total / 2 - CellHeight * (static_cast<float>(i) + 0.5f);
        auto& cell = engine::MakeUiElement("LeaderboardPopupCellView_" + std::to_string(i), *content, {0, y},
                                           {820, CellHeight - 20});
        cell.gameObject().AddComponent<engine::Image>().setColor(kRow);
        auto& frame = Box("ActiveFrame", cell, {-400, 0}, {16, CellHeight - 20}, kUp);
        frame.gameObject().SetActive(row.IsActive);
        Box("Cup", cell, {-320, 0}, {110, 110}, TierColor(row.LeaderboardType));
        Label("Name", cell, RowName(row), {-40, 30}, {420, 70}, 48, engine::TextAlignment::Left);
        auto& stars = engine::MakeUiElement("Stars", cell, {-120, -45}, {240, 60});
        const auto active = ActiveStar(kStars, row.LeaderboardRank);
        for (int s = 0; s < kStars; ++s) {
            auto& star = Box("Star_" + std::to_string(s), stars, {-80.0f + 80.0f * static_cast<float>(s), 0}, {50, 50},
                             kFlame);
            // One star at most is lit, not a row of them: rank 2 gives index 1, the middle star.
            star.gameObject().SetActive(active && *active == s);
        }
        stars.gameObject().SetActive(active.has_value());
        Label("Reward", cell, std::to_string(row.RewardAmount), {300, 0}, {200, 70}, 48);
    }
}

void LeaderboardsPopup::ScrollToActiveLeaderboard() {
    // When no row is the player's, this is the last row, so the list scrolls to its end.
    const auto index = ActiveRowIndex(data_);
    if (!index || !scroller || !content) return;
    // The row centred in the list (the list stops at its ends).
    const float total = CellHeight * static_cast<float>(data_.size());
    const float centre = CellHeight * (static_cast<float>(*index) + 0.5f);
    const float room = total - kListHeight;
    // A list that fits needs no scrolling, and a room of 0 would be divided by below.
    if (room <= 0) return;
    // Position 1 is the top of the list and 0 the bottom. With 10 rows total is 2260 and room
    // 1160; row 4 has its centre at 1017, so top is 467 and the position about 0.6. Row 0 would
    // give -437 and is held at 0.
    const float top = std::clamp(centre - kListHeight / 2, 0.0f, room);
    scroller->setVerticalNormalizedPosition(1.0f - top / room);
}

namespace {

void BuildLeaguesPopup(engine::GameObject& root) {
    auto& popup = root.AddComponent<LeaderboardsPopup>();
    auto frame = MakePopupFrame(root, popup, {900, 1600});
    auto& panel = *frame.panel;
    popup.titleText = &Label("TitleText", panel, "Leagues", {0, 720}, {800, 90}, 64);
    popup.subTitleText = &Label("SubTitleText", panel, "Win levels to climb the leagues", {0, 640}, {800, 60}, 36);
    auto& list = engine::MakeUiElement("List", panel, {0, 30}, {840, kListHeight});
    CatchDragsOverList(list);
    auto rows = ui::MakeVerticalList(list);
    popup.scroller = &rows.scroll;
    popup.content = &rows.content;
    popup.loading = &Label("Loading", panel, "...", {0, 30}, {400, 80}, 48);
}

} // namespace

void EnsureLeaguesPopupTemplate() {
    // Templates belong to the current world; without one nothing is registered and the call has to
    // be made again later.
    if (!engine::World::HasCurrent()) return;
    auto& templates = engine::World::Current().templates();
    templates.RegisterOnce(LeaderboardsPopup::TemplateName, BuildLeaguesPopup);
}

} // namespace leagues
