/*
 * Builds the league screens in code and fills them from the user, leaderboard and league services.
 * Show on a LeagueScreen cancels the previous fill and starts a new one; the leaderboard page then
 * settles its header first, because that decides whether the player is ranked, and its rows
 * second. The account page, the account popup and the player detail popup gather a Statistics
 * value and share BuildStatistics to draw it. Fills are coroutines, so the code checks tokens and
 * object references after waits, when a screen may be hidden or gone. The Make functions only
 * assemble objects; services arrive later through injection.
 */
#include "leagues/LeaguePages.h"

#include <algorithm>
#include <cmath>

#include "cloud/CloudSignals.h"
#include "cloud/IUserController.h"
#include "cloud/auth/AccountPopups.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "cloud/User.h"
#include "core/di/DiContainer.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Combinators.h"
#include "core/time/DeviceClock.h"
#include "engine/assets/Texture2D.h"
#include "engine/loop/FrameLoop.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/utils/NumberFormatting.h"
#include "leagues/ChartDrawing.h"
#include "leagues/ILeagueController.h"
#include "leagues/LeaguePorts.h"
#include "leagues/LeaderboardHeader.h"
#include "leagues/LeaderboardTemplate.h"
#include "leagues/LeagueViews.h"
#include "leagues/LeaguesPopup.h"
#include "leagues/SeasonEndedPopup.h"
#include "leagues/SeasonResult.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/popups/PopupService.h"
#include "ui/scroll/VerticalList.h"

namespace leagues {
namespace {

using engine::Color;
using namespace views;

// A plain picture per avatar id until the avatars have art.
Color AvatarColor(const std::string& id) {
    // This is the 32-bit FNV-1a hash, whose multiplication is meant to wrap around. Three bytes of
    // it become the channels, each kept between 90 and 209 so that no avatar is near black or
    // white. The same id gives the same colour on each run and device.
    std::uint32_t h = 2166136261u;
    for (unsigned char c : id)
        h = (h ^ c) * 16777619u;
    return Color::FromBytes(static_cast<std::uint8_t>(90 + h % 120), static_cast<std::uint8_t>(90 + (h >> 8) % 120),
                            static_cast<std::uint8_t>(90 + (h >> 16) % 120));
}

// The day is taken from the device's local time, so badges and the chart turn over at the player's
// own midnight and not at UTC midnight.
std::chrono::sys_days LocalToday() {
    const auto now = core::DeviceClock::Current().localNow();
    return std::chrono::floor<std::chrono::days>(now);
}

struct Statistics {
    std::string nick;
    std::int32_t wins = 0, losses = 0, currentStreak = 0, maxStreak = 0;
    // The maps live with the profile or the read record while the block is built.
    const cloud::DocumentMap<std::int32_t>* guessOrder = nullptr;
    // Needed only when the chart is drawn. The other two maps are dereferenced for each block, so
    // they must be set before BuildStatistics is called.
    const cloud::DocumentMap<std::int32_t>* dailyPlay = nullptr;
    const cloud::DocumentMap<std::int32_t>* trophies = nullptr;
    std::string leagueText = "-", rankText;
    LeaderboardType type = LeaderboardType::Unranked;
};

// The statistics block of the account page and the player popup: numbers, guess bars, league and
// rank, the monthly badges and the fifteen-day chart.
void BuildStatistics(engine::Transform& block, const Statistics& s, const LeagueScreenServices& services,
                     bool withChart = true) {
    ClearChildren(block);
    // The names "AccountGroup" and "Nick" are looked up elsewhere: AccountPage::NickLabel finds
    // the label by the path "AccountGroup/Nick", and AccountPopup shows or hides the group by its
    // name. Renaming either one breaks those lookups without an error.
    auto& accountGroup = engine::MakeUiElement("AccountGroup", block, {0, 700}, {900, 80});
    Label("Nick", accountGroup, s.nick, {0, 0}, {900, 80}, 60);
    Box("Cup", block, {-300, 590}, {90, 90}, TierColor(s.type));
    Label("League", block, s.leagueText, {40, 610}, {560, 60}, 44, engine::TextAlignment::Left);
    Label("Rank", block, s.rankText, {40, 560}, {560, 50}, 36, engine::TextAlignment::Left);
    const std::int32_t games = s.wins + s.losses;
    // No games gives 0 instead of a division by zero. The percentage is rounded later with
    // nearbyint, which by default takes ties to the even number: 7 wins and 2 losses show 78%,
    // while 1 win and 7 losses, exactly 12.5, show 12%.
    const float ratio = games > 0 ? static_cast<float>(s.wins) / static_cast<float>(games) * 100.0f : 0.0f;
    const std::string numbers[][2] = {{"games", std::to_string(games)},
                                      {"wins", std::to_string(s.wins)},
                                      {"losses", std::to_string(s.losses)},
                                      {"ratio", std::to_string(static_cast<long>(std::nearbyint(static_cast<double>(ratio)))) + "%"},
                                      {"streak", std::to_string(s.currentStreak)},
                                      {"best", std::to_string(s.maxStreak)}};
    for (int i = 0; i < 6; ++i) {
        const float x = -375.0f + 150.0f * static_cast<float>(i);
        Label(std::string("Value_") + numbers[i][0], block, numbers[i][1], {x, 460}, {150, 70}, 52);
        Label(std::string("Caption_") + numbers[i][0], block, numbers[i][0], {x, 405}, {150, 40}, 26);
    }
    if (s.currentStreak >= 3) Box("WinStreakFlame", block, {375, 510}, {40, 40}, kFlame);
    // Guess bars: seven rows, the fill from the counts between the smallest and the largest.
    int counts[7];
    for (int i = 0; i < 7; ++i) {
        // The map's keys start at "0" while the row labels start at 1, so key "0" fills the row
        // labelled 1. A missing key counts as 0.
        const auto it = s.guessOrder->find(std::to_string(i));
        counts[i] = it == s.guessOrder->end() ? 0 : it->second;
    }
    const int lo = *std::min_element(counts, counts + 7), hi = *std::max_element(counts, counts + 7);
    // max_element returns the first of equal counts, so a tie still highlights a single bar. The
    // test for hi > 0 further down keeps a player without any counts from getting a highlight.
    const int most = static_cast<int>(std::max_element(counts, counts + 7) - counts);
    for (int i = 0; i < 7; ++i) {
        // When the seven counts are equal, hi - lo would be a zero divisor, so t is 0 and the bars
        // share the shortest length. Otherwise the smallest count gives 0 and the largest gives 1.
        const float t = hi == lo ? 0.0f : std::clamp(static_cast<float>(counts[i] - lo) / static_cast<float>(hi - lo), 0.0f, 1.0f);
        // A quarter of the width is the floor, which leaves room for the number on the bar. With
        // counts from 0 to 6, a count of 2 gives t = 1/3 and a fill of 0.25 + 0.25 = 0.5.
        const float fill = counts[i] <= 0 ? 0.25f : 0.25f + 0.75f * t;
        const float y = 320.0f - 52.0f * static_cast<float>(i);
        Label("GuessRow_" + std::to_string(i + 1), block, std::to_string(i + 1), {-440, y}, {60, 44}, 32);
        // The centre moves with the width so that the bars share a left edge at -400. A fill of
        // 0.5 is 380 wide and centred at -210, which starts at -210 - 190 = -400.
        auto& bar = Box("GuessBar_" + std::to_string(i + 1), block, {-400.0f + 380.0f * fill, y}, {760.0f * fill, 40},
                        i == most && hi > 0 ? kUp : Color::FromBytes(0x95, 0xA5, 0xA6));
        Label("Count", bar.transform(), std::to_string(counts[i]), {0, 0}, {200, 40}, 28);
    }
    // Badges: the current month and the two before it.
    try {
        const auto months = BadgeMonths(*s.trophies, std::chrono::year_month_day(LocalToday()));
        for (std::size_t i = 0; i < months.size() && i < 3; ++i) {
            const float x = -250.0f + 250.0f * static_cast<float>(i);
            const int tier = BadgeTier(months[i].value);
            auto& badge = Box("Badge_" + std::to_string(i), block, {x, -80}, {110, 110},
                              months[i].value > 0 ? PlainBadgeColor(tier) : Color::FromBytes(0xC8, 0xC8, 0xC8, 120));
            // The coloured box is already in place, so a month keeps its plain badge when there is
            // no art service or no sprite for it. Months without a value stay grey and are not
            // looked up.
            if (services.badgeArt && months[i].value > 0)
                if (auto sprite = services.badgeArt->GetBadge(tier, months[i].month)) badge.setSprite(sprite);
            Label("Month_" + std::to_string(i), block,
                  services.Localize("month-" + std::to_string(months[i].month)), {x, -160}, {240, 44}, 30);
        }
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("League screens: the badges could not be shown: ") + e.what());
    }
    // The account popup asks for no chart, and returning here spares it the texture as well as the
    // labels.
    if (!withChart) return;
    // The fifteen-day play chart.
    constexpr int kWidth = 840, kHeight = 360;
    const auto chart = DrawChart(ChartValuesOf(*s.dailyPlay, LocalToday()), kWidth, kHeight,
                                 {Color::FromBytes(0xF7, 0xF3, 0xEE), Color::FromBytes(0xC9, 0xE4, 0xC5), kUp, kInk});
    // The texture must have the size the chart was drawn at, because the pixels are handed over as
    // one flat list of 840 * 360 values.
    auto texture = engine::Texture2D::Create(kWidth, kHeight);
    texture->SetPixels32(chart.pixels);
    auto& image = engine::MakeUiElement("ChartImage", block, {0, -420}, {kWidth, kHeight})
                      .gameObject()
                      .AddComponent<engine::RawImage>();
    image.setTexture(texture);
    image.setRaycastTarget(false);
    // The image is 360 high and centred at -420, so its lower edge is at -600. This label sits
    // intervalY * maxYValue above that edge, and the next one at the upper edge, -240. Moving the
    // image means moving both labels too.
    Label("ChartMax", block, std::to_string(chart.maxYValue), {-470, -420.0f - kHeight / 2.0f + chart.intervalY * chart.maxYValue},
          {80, 40}, 28);
    Label("ChartTop", block, std::to_string(chart.topYVal), {-470, -420.0f + kHeight / 2.0f}, {80, 40}, 24);
}

} // namespace

// A key without a translation comes back as the key itself, so the screen shows a readable word
// instead of a blank.
std::string LeagueScreenServices::Localize(const std::string& key) const {
    if (!localization) return key;
    const std::string text = localization->GetLocalizedString(key, "UI");
    return text.empty() ? key : text;
}

void LeagueScreen::Construct(core::Optional<ILeaderboardService> leaderboardService,
                             core::Optional<ILeagueController> leagueController,
                             core::Optional<cloud::IUserController> userController,
                             core::Optional<foundation::LocalizationService> localization,
                             core::Optional<ui::PopupService> popupService, core::Optional<IMonthlyBadgeArt> badgeArt) {
    // The values are matched to the struct's members by position, so this list has to follow the
    // member order of LeagueScreenServices. LeagueStatisticsPopup::Construct fills the same struct
    // and depends on it too.
    services_ = {leaderboardService, leagueController, userController, localization, popupService, badgeArt};
}

void LeagueScreen::InjectFrom(core::DiContainer& container) {
    // The flag makes later calls harmless to the services already set. Subclasses call this first
    // and then add their own lookups and subscriptions.
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
}

void LeagueScreen::Show() {
    gameObject().SetActive(true);
    cts_.Cancel();
    // A cancelled source stays cancelled, so each showing needs a fresh one. The old one is
    // cancelled first, so that two fills do not work on the same screen, and fill_ keeps hold of
    // the running task.
    cts_ = core::CancellationTokenSource();
    fill_ = Fill(cts_.Token());
    OnShown();
}

void LeagueScreen::Hide() {
    // The fill is not cut off on the spot: it ends when it next checks its token or when a wait
    // that was given the token notices it.
    cts_.Cancel();
    gameObject().SetActive(false);
}

void LeagueScreen::OnDestroy() { cts_.Cancel(); }

core::Task<void> LeaderboardPage::Fill(core::CancellationToken token) {
    try {
        auto user = services_.userController ? services_.userController->User() : nullptr;
        // With no user or no leaderboard service the page is left as it stands, without a message.
        if (!user || !services_.leaderboardService) co_return;
        // BuildRows compares row ids with this to mark the player's own row, so it has to be set
        // before the rows are built.
        playerId_ = user->Id;
        // The header is awaited before the rows because BuildHeader sets ranked_, and BuildContent
        // reads it to choose between the room and the unranked text.
        auto header = BuildHeader(token);
        co_await header;
        token.ThrowIfCancellationRequested();
        auto rows = BuildContent(token);
        co_await rows;
    } catch (const core::OperationCanceledException&) {
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("LeaderboardPage: the leaderboard could not be built: ") + e.what());
    }
}

void LeaderboardPage::InjectFrom(core::DiContainer& container) {
    LeagueScreen::InjectFrom(container);
    // What one container lacked can still be supplied by a later one, since a lookup is repeated
    // until it has succeeded. The locale subscription is made once and redoes the header text
    // only, not the rows.
    if (!feedbackService_) feedbackService_ = container.TryResolve<ui::FeedbackService>();
    if (!popupRules_) popupRules_ = container.TryResolve<ILeaderboardPopupRules>();
    if (localeSubscription_) return;
    auto bus = container.TryResolve<core::SignalBus>();
    if (bus && bus->IsDeclared<foundation::LocaleChangedSignal>())
        localeSubscription_ = bus->Subscribe<foundation::LocaleChangedSignal>([this] { headerText_ = SetHeaderText(); });
}

void LeaderboardPage::OnShown() {
    // The rules object, when there is one, takes over the whole popup sequence. The page opens the
    // season popup by itself only without it, so the two do not both open popups.
    if (popupRules_)
        popupRules_->StartLeaderboardPopupSequence();
    else
        TryShowLeaguesEndedPopup();
}

void LeaderboardPage::OnPageBecameVisible(bool isSamePage) {
    // Set before Show, because the fill that Show starts reads this flag at the end of
    // BuildContent. It stays set until the next call, so a plain Show in between uses the same
    // choice.
    willScrollToTop_ = isSamePage;
    Show();
}

void LeaderboardPage::OnDestroy() {
    // Three sources cover three spans: listCts_ the room fetch, lifetimeCts_ the season end and
    // the fetch guard's delay, and the base class's cts_ the current showing.
    listCts_.Cancel();
    lifetimeCts_.Cancel();
    LeagueScreen::OnDestroy();
}

core::Task<void> LeaderboardPage::BuildHeader(core::CancellationToken token) {
    auto user = services_.userController->User();
    auto leaderboard = services_.leaderboardService;
    if (user->isAuthenticated) {
        // The profile is refreshed before SetLeagueAndRoom, so that the leaderboard service gets
        // the league and room of the refreshed profile. A user who is not signed in skips both
        // steps.
        auto fetch = services_.userController->SoftFetch(42, token);
        co_await fetch;
        leaderboard->SetLeagueAndRoom(std::to_string(user->League()), user->Room()).Forget();
    }
    auto active = leaderboard->CheckIsLeaguesActive();
    const bool running = co_await active;
    token.ThrowIfCancellationRequested();
    // Being in a league is not enough: leagues must be running too, otherwise the page takes its
    // unranked form.
    ranked_ = leaderboard->IsInLeague() && running;
    if (!ranked_) {
        // With league_ empty, SetHeaderText returns at once, so a change of language does not
        // write an old league's name over the unranked header.
        league_.reset();
        if (auto* header = ReplaceHeader(LeaderboardType::Unranked))
            header->SetLeaderboardNameText(services_.Localize("unranked"));
    }
    // Offline the build goes on with whatever the services hold.
    ToastWhenOffline(feedbackService_.get());
    if (!ranked_) co_return;
    auto byId = services_.leagueController->GetLeagueByID(user->League(), token);
    league_ = co_await byId;
    // Checked before the header is touched, so a showing that was cancelled during the league read
    // does not replace the header of a newer one.
    token.ThrowIfCancellationRequested();
    core::Log::Debug("name: " + user->Nick() + " league: " + std::to_string(user->League()));
    ReplaceHeader(LeaderboardTypeOf(league_->id));
    // Kept in a member and not awaited: the league's name appears and the rows can load while the
    // season end is still being read.
    headerText_ = SetHeaderText();
}

core::Task<void> LeaderboardPage::SetHeaderText() {
    auto* header = leaderboardHeader_.Get();
    if (!league_ || !header || !services_.leagueController) co_return;
    // The lambda holds its own copy of the services. After the wait below, only locals of this
    // coroutine are used, so it does not reach into a page that has been destroyed meanwhile.
    auto localize = [services = services_](const std::string& k) { return services.Localize(k); };
    header->SetLeaderboardNameText(league_->DisplayName(localize));
    engine::ObjectRef<LeaderboardHeader> shown(header);
    // The lifetime token is used and not the showing's, so hiding the page does not stop this
    // read; destroying the page does.
    auto endTask = services_.leagueController->GetLeagueEndTime(0, lifetimeCts_.Token());
    const auto end = co_await endTask;
    // The page may have rebuilt (or lost) its header meanwhile: the time goes to the one asked for.
    if (auto* still = shown.Get()) still->SetLeaderboardDuration(end, localize);
}

LeaderboardHeader* LeaderboardPage::ReplaceHeader(LeaderboardType type) {
    if (auto* old = leaderboardHeader_.Get()) {
        // Hidden before it is destroyed, so the old header does not overlap the new one even if
        // the destruction takes effect later.
        old->gameObject().SetActive(false);
        engine::Object::Destroy(old->gameObject());
    }
    leaderboardHeader_.Reset();
    const auto* view = LeaderboardTemplate::Standard().GetLeaderboardViewTemplateByType(type);
    // The old header is gone by now, so without a template or container the page has none. Callers
    // test the returned pointer or find leaderboardHeader_ empty.
    if (!view || !leaderboardHeaderContainer) return nullptr;
    auto& header = MakeLeaderboardHeader(*leaderboardHeaderContainer, *view);
    header.Init();
    // The button handlers hold a reference that can be tested, not a bare pointer, so a click that
    // comes after the page's end does nothing.
    engine::ObjectRef<LeaderboardPage> self(this);
    if (auto* info = header.infoButton.Get())
        info->onClick.Add([self] {
            if (self) self->OnInfoButtonClicked();
        }).Forget();
    if (auto* panel = header.infoPanelButton.Get())
        panel->onClick.Add([self] {
            if (self) self->OnLeaderboardInfoButtonClicked();
        }).Forget();
    leaderboardHeader_ = &header;
    return &header;
}

core::Task<void> LeaderboardPage::BuildContent(core::CancellationToken token) {
    if (unrankedText) unrankedText->gameObject().SetActive(false);
    if (!ranked_) {
        if (loading) loading->gameObject().SetActive(false);
        if (unrankedText) unrankedText->gameObject().SetActive(true);
        // Both steps are needed: ClearData empties the data, and BuildRows then removes the row
        // objects left from an earlier ranked showing.
        rows_.ClearData();
        BuildRows();
        co_return;
    }
    auto fetch = StartControlledAsync();
    // The showing's token is applied to this wait, while the fetch itself was given listCts_'s
    // token, which Hide does not cancel.
    auto watched = core::Tasks::WithCancellation(fetch, token);
    co_await watched;
    token.ThrowIfCancellationRequested();
    // Scrolling has to wait until the rows are built, because ScrollToView works from the row
    // positions that BuildRows records.
    if (willScrollToTop_) ScrollToView(0);
}

core::Task<void> LeaderboardPage::StartControlledAsync() {
    listCts_.Cancel();
    listCts_ = core::CancellationTokenSource();
    return StartAsync(listCts_.Token());
}

core::Task<void> LeaderboardPage::StartAsync(core::CancellationToken token) {
    // A start while a fetch runs returns at once; the guard runs out after 3 seconds even when the
    // fetch is lost, so a later visit fetches again.
    if (isFetching_) co_return;
    isFetching_ = true;
    // The number tells fetches apart. If fetch 1 is lost and fetch 2 starts after the guard runs
    // out, a late end of fetch 1 compares 1 with 2 and leaves the guard of fetch 2 alone.
    const std::uint64_t fetch = ++fetchCount_;
    release_ = ReleaseFetchGuard(fetch);
    if (loading) loading->gameObject().SetActive(true);
    auto user = services_.userController->User();
    auto byId = services_.leagueController->GetLeagueByID(user->League(), token);
    // The league is read before the room because the rows are built from both.
    const League league = co_await byId;
    token.ThrowIfCancellationRequested();
    auto read = services_.leaderboardService->FetchRoom(42);
    auto room = co_await read;
    if (token.IsCancellationRequested()) co_return;
    if (loading) loading->gameObject().SetActive(false);
    // A room that could not be had is built as an empty one, so the list is still rebuilt and the
    // loading text is already gone.
    rows_.Build(room ? *room : LeaderboardRoom{}, league);
    BuildRows();
    if (fetch == fetchCount_) isFetching_ = false;
    core::Log::Info("LeaderboardPage: " + std::to_string(room ? room->size() : 0) + " players in the room");
}

core::Task<void> LeaderboardPage::ReleaseFetchGuard(std::uint64_t fetch) {
    // The lifetime token lets this delay run on while the page is hidden, and OnDestroy cancels it
    // so that it does not outlast the page.
    co_await core::Tasks::Delay(3, lifetimeCts_.Token());
    // Only its own fetch's guard: a newer fetch keeps its own.
    if (fetch == fetchCount_) isFetching_ = false;
}

void LeaderboardPage::ScrollToView(std::size_t dataIndex) {
    auto* scroll = leaderboardScroller.Get();
    auto* list = content.Get();
    // rowTops_ has one entry for each data row, including those without a view, so a data index
    // can be used here directly. An index past the end is ignored, which also covers an empty
    // list.
    if (!scroll || !list || dataIndex >= rowTops_.size()) return;
    const float viewport = scroll->gameObject().GetComponent<engine::RectTransform>()->rect().height;
    const float total = list->sizeDelta().y;
    // A row's height is the distance to the next row's top; the last row has no next one and is
    // measured to the end of the content.
    const float rowHeight = (dataIndex + 1 < rowTops_.size() ? rowTops_[dataIndex + 1] : total) - rowTops_[dataIndex];
    // With a viewport of 1660, a total of 3000 and a row 100 high at 1500, this gives 1500 + 50 -
    // 830 = 720. For the first row it is negative, and the clamp below turns it into 0. The inner
    // max keeps the clamp's upper bound from falling under 0 when the rows are shorter than the
    // viewport.
    const float centred = rowTops_[dataIndex] + rowHeight / 2 - viewport / 2;
    // Stops a scroll still in motion, which could otherwise carry the list away from the position
    // set next.
    scroll->StopMovement();
    list->setAnchoredPosition({list->anchoredPosition().x, std::clamp(centred, 0.0f, std::max(0.0f, total - viewport))});
}

bool LeaderboardPage::WillShowLeagueEndedPopup() const {
    auto user = services_.userController ? services_.userController->User() : nullptr;
    // Two pairs of old and new league are compared, one from the user and one from the user
    // controller; the decision itself is made in IsSeasonResultPending.
    return user && IsSeasonResultPending(user->OldLeague(), user->League(), services_.userController->OldLeague(),
                                         services_.userController->League());
}

void LeaderboardPage::TryShowLeaguesEndedPopup() {
    if (!WillShowLeagueEndedPopup() || !services_.popupService) return;
    services_.popupService->Show<SeasonEndedPopup>().Forget();
}

void LeaderboardPage::OnLeaderboardInfoButtonClicked() {
    core::Log::Info("OnLeaderboardInfoButtonClicked");
    if (leaderboardInfoPanel) leaderboardInfoPanel->gameObject().SetActive(true);
}

void LeaderboardPage::OnInfoButtonClicked() {
    if (services_.popupService) services_.popupService->Show<LeaderboardsPopup>().Forget();
}

void LeaderboardPage::BuildRows() {
    if (!content) return;
    // The views are rebuilt from nothing each time, and rowTops_ is emptied with them so that the
    // two keep describing the same list.
    ClearChildren(*content);
    rowTops_.clear();
    const auto& look = LeaderboardTemplate::Standard();
    // The template of each row: separators, the player's own row (below the first three places) and
    // the row of its place otherwise.
    auto templateOf = [&](std::size_t i) -> const CellViewTemplate* {
        const auto& row = rows_.Data[i];
        if (row.IsSeparator())
            return look.GetCellViewTemplateByType(rows_.HasPromotionCell &&
                                                          static_cast<std::int32_t>(i) == rows_.PromotionCellViewIndex
                                                      ? CellViewType::Promotion
                                                      : CellViewType::Demotion);
        // In the first three places the player keeps the template of the place, and only the
        // background below takes the own-row colour.
        if (row.Id == playerId_ && row.Rank > 3) return look.GetCellViewTemplateByType(CellViewType::CurrentUser);
        return look.GetCellViewTemplateByRank(row.Rank);
    };
    // Rows are placed from the content's top; children are positioned from its centre.
    float total = 0;
    // A first pass adds up the heights, because the content's size must be known before a row can
    // be placed from its top. Both passes use templateOf, so the sum matches the rows laid out.
    for (std::size_t i = 0; i < rows_.Data.size(); ++i)
        if (const auto* t = templateOf(i)) total += t->cellViewHeight;
    content->setSizeDelta({1000, total});
    // `y` is the top edge of the next row, measured from the centre. With three rows of 100 it
    // starts at 150: the first row is centred at 100 and its recorded top is 150 - 150 = 0, and
    // the second row's top is 150 - 50 = 100.
    float y = total / 2;
    engine::ObjectRef<LeaderboardPage> self(this);
    for (std::size_t i = 0; i < rows_.Data.size(); ++i) {
        const auto& row = rows_.Data[i];
        const auto* cell = templateOf(i);
        rowTops_.push_back(total / 2 - y);
        // Its top is recorded all the same and `y` does not move, so it takes up no height and the
        // indexes still match the data.
        if (!cell) continue; // a kind the template has no record for gets no view
        const float height = cell->cellViewHeight;
        if (row.IsSeparator()) {
            const bool promotion = cell->cellViewType == CellViewType::Promotion;
            auto& line = Box(promotion ? "LeaderboardCellViewPromotion_" + std::to_string(i)
                                       : "LeaderboardCellViewDemotion_" + std::to_string(i),
                             *content, {0, y - height / 2}, {1000, 8}, cell->color);
            Label("Arrow", line.transform(), promotion ? "promotion" : "demotion", {0, 0}, {400, 40}, 28);
            y -= height;
            continue;
        }
        const bool own = row.Id == playerId_;
        const std::string name = (own ? "LeaderboardCellViewCurrentUser_" : "LeaderboardCellView_") + std::to_string(i);
        auto& rt = engine::MakeUiElement(name, *content, {0, y - height / 2}, {1000, height - 10});
        auto& back = rt.gameObject().AddComponent<engine::Image>();
        // The own-row colour is read without a null test, so the standard template must have a
        // CurrentUser record.
        back.setColor(own && row.Rank <= 3 ? look.GetCellViewTemplateByType(CellViewType::CurrentUser)->color
                                           : cell->color);
        // The first three places wear their medal's colour behind the place.
        if (row.Rank >= 1 && row.Rank <= 3)
            Box("RankImage", rt, {-440, 0}, {84, 84}, (look.GetCellViewTemplateByRank(row.Rank)->color * 0.85f).WithAlpha(1.0f));
        Label("Rank", rt, foundation::AbbrivateNum(row.Rank), {-440, 0}, {100, 70}, 44);
        Box("Avatar", rt, {-350, 0}, {76, 76}, AvatarColor(row.avatarId));
        // A gap after the avatar and its win-streak flame, so neither touches the name.
        Label("Name", rt, ShortName(row.PlayerName, 14), {-84, 0}, {400, 70}, 40, engine::TextAlignment::Left);
        // A dash tells a player who has not played yet from one who played and scored 0.
        Label("Score", rt, row.PlayedGame <= 0 ? "-" : std::to_string(row.Score), {200, 0}, {160, 70}, 40);
        Label("Reward", rt, row.Reward > 0 ? std::to_string(row.Reward) : "", {360, 0}, {120, 70}, 36);
        // The player's own row shows no online flag.
        if (!own) Box("Online", rt, {460, 0}, {22, 22}, row.IsOnline ? kUp : Color::FromBytes(0xBB, 0xBB, 0xBB));
        if (row.CurrentWinStreak >= 3) Box("WinStreakFlame", rt, {-300, 30}, {24, 24}, kFlame);
        auto& button = rt.gameObject().AddComponent<engine::Button>();
        // The handler keeps a copy, because rows_ can be rebuilt while a click is still waiting
        // for its popup.
        const LeaderboardCellData data = row;
        button.onClick.Add([self, data] {
            if (!self || data.Id == self->playerId_ || !self->services_.popupService) return;
            // This lambda captures nothing on purpose-critical grounds: a coroutine copies its
            // parameters into its own frame, while captures would belong to the lambda object,
            // which is gone before Create has finished.
            auto show = [](std::shared_ptr<ui::PopupService> popups, LeaderboardCellData d) -> core::Task<void> {
                auto create = popups->Create<LeaderboardUserDetailPopup>();
                auto* popup = co_await create;
                if (!popup) co_return;
                // The popup is given its player before it appears, so its fill is already started
                // when it comes into view.
                popup->Set(d.Id, d.PlayerName, static_cast<std::int32_t>(d.Score), d.Rank, d.avatarId);
                popup->Appear();
            };
            show(self->services_.popupService, data).Forget();
        }).Forget();
        y -= height;
    }

}

namespace {

// The player's own statistics with the league and rank of the room (the account page and popup).
core::Task<void> FillOwnStatistics(engine::ObjectRef<engine::RectTransform> block, LeagueScreenServices services,
                                   bool withChart, core::CancellationToken token) {
    try {
        // The services came in by value and the block as a testable reference, so this coroutine
        // does not depend on the page or popup that started it.
        auto user = services.userController ? services.userController->User() : nullptr;
        if (!user || !block) co_return;
        Statistics s;
        s.nick = user->Nick().empty() ? user->DefaultNick() : user->Nick();
        s.wins = user->WinCount();
        s.losses = user->LoseCount();
        s.currentStreak = user->CurrentWinStreak();
        s.maxStreak = user->MaxWinStreak();
        s.guessOrder = &user->GuessOrder();
        s.dailyPlay = &user->DailyPlayData();
        s.trophies = &user->DailyTrophies();
        // The rank begins as a dash, and the league text and tier keep their defaults, so a player
        // outside a running league still gets a complete block.
        s.rankText = services.Localize("rank") + " -";
        auto leaderboard = services.leaderboardService;
        if (leaderboard) {
            auto active = leaderboard->CheckIsLeaguesActive();
            const bool running = co_await active;
            if (leaderboard->IsInLeague() && running) {
                // Awaited for the order alone: the result is dropped, and the player's own entry
                // is asked for once the room has been fetched.
                auto fetch = leaderboard->FetchRoom(42);
                co_await fetch;
                auto own = leaderboard->FetchUser();
                auto entry = co_await own;
                auto byId = services.leagueController->GetLeagueByID(user->League());
                const League league = co_await byId;
                s.type = LeaderboardTypeOf(league.id);
                s.leagueText = league.DisplayName([&services](const std::string& k) { return services.Localize(k); });
                // The entry can be missing although the league is known, and then only the rank
                // falls back to a dash.
                s.rankText = services.Localize("rank") + " " + (entry ? std::to_string(entry->Rank()) : "-");
            }
        }
        // The service calls above are not given the token, so this is where a cancelled showing is
        // noticed, just before drawing. The block is tested again because it may have been
        // destroyed during the waits.
        token.ThrowIfCancellationRequested();
        if (block) BuildStatistics(*block, s, services, withChart);
    } catch (const core::OperationCanceledException&) {
    } catch (const std::exception& e) {
        core::Log::Warning(std::string("Account: the statistics could not be shown: ") + e.what());
    }
}

} // namespace

core::Task<void> AccountPage::Fill(core::CancellationToken token) {
    return FillOwnStatistics(block, services_, true, token);
}

void AccountPage::InjectFrom(core::DiContainer& container) {
    LeagueScreen::InjectFrom(container);
    if (auto bus = container.TryResolve<core::SignalBus>(); bus && bus->IsDeclared<cloud::PlayerNameChangedSignal>()) {
        // The new name goes straight into the existing label, so a rename does not need the
        // statistics to be filled again.
        engine::ObjectRef<AccountPage> self(this);
        KeepUntilDestroyed(bus->Subscribe<cloud::PlayerNameChangedSignal>([self](const cloud::PlayerNameChangedSignal& s) {
            if (!self) return;
            if (auto* nick = self->NickLabel()) nick->setText(s.PlayerName);
        }));
    }
}

engine::Text* AccountPage::NickLabel() const {
    // The label is looked up on each call and not stored, because BuildStatistics clears the block
    // and makes a new one. Before the first fill there is none, and the result is null.
    auto* nick = block ? block->Find("AccountGroup/Nick") : nullptr;
    return nick ? nick->gameObject().GetComponent<engine::Text>() : nullptr;
}

std::string AccountPage::ShownNickname() const {
    auto* nick = NickLabel();
    return nick ? nick->text() : std::string();
}

void AccountPage::OnTextSelected() {
    auto popups = services_.popupService;
    if (!popups) return;
    // The service is passed as a parameter, not captured, so that the coroutine owns it while the
    // popup is being created.
    auto show = [](std::shared_ptr<ui::PopupService> service) -> core::Task<void> {
        auto create = service->Create<cloud::PlayerDetailsPopup>();
        auto* popup = co_await create;
        if (popup) popup->Appear();
    };
    show(popups).Forget();
}

void AccountPopup::PreAppear() {
    BasePopup::PreAppear();
    StartFill([this](core::CancellationToken token) { return Refresh(token); });
}

core::Task<void> AccountPopup::Refresh(core::CancellationToken token) {
    engine::ObjectRef<AccountPopup> self(this);
    auto fill = FillOwnStatistics(block, services_, false, token);
    co_await fill;
    // BuildStatistics has just made a new AccountGroup, which knows nothing of an earlier request
    // to hide it, so the remembered state is applied after the fill. `self` is tested because the
    // popup may have closed during the wait.
    if (self) self->ApplyAccountDetailsState();
}

void AccountPopup::SetAccountDetailsState(bool shown) {
    // Remembered as well as applied, so a call made before the block is filled takes effect once
    // Refresh ends.
    accountGroupShown_ = shown;
    ApplyAccountDetailsState();
}

void AccountPopup::ApplyAccountDetailsState() {
    if (!block) return;
    // The loop does not stop at the first match, so each direct child with that name gets the
    // state.
    for (int i = 0; i < block->childCount(); ++i) {
        auto& child = block->GetChild(i).gameObject();
        if (child.name() == "AccountGroup") child.SetActive(accountGroupShown_);
    }
}

void AccountDetailsHandler::Construct(core::Optional<cloud::IUserController> userController,
                                      core::Optional<ui::PopupService> popupService) {
    userController_ = userController;
    popupService_ = popupService;
}

void AccountDetailsHandler::InjectFrom(core::DiContainer& container) {
    if (injected_) return;
    injected_ = true;
    container.Inject(*this);
    // OnEnable may have run before the services were there and shown nothing, so the details are
    // written again right after injection.
    SetAccountDetails();
    if (auto bus = container.TryResolve<core::SignalBus>(); bus && bus->IsDeclared<cloud::PlayerNameChangedSignal>()) {
        engine::ObjectRef<AccountDetailsHandler> self(this);
        KeepUntilDestroyed(bus->Subscribe<cloud::PlayerNameChangedSignal>([self](const cloud::PlayerNameChangedSignal& s) {
            if (self && self->playerNameText) self->playerNameText->setText(s.PlayerName);
        }));
    }
}

// Refreshes the numbers whenever the object is enabled again; until a user is available the call
// leaves the labels as they are.
void AccountDetailsHandler::OnEnable() { SetAccountDetails(); }

void AccountDetailsHandler::SetAccountDetails() {
    auto user = userController_ ? userController_->User() : nullptr;
    if (!user) return;
    if (playerNameText) playerNameText->setText(user->Nick().empty() ? user->DefaultNick() : user->Nick());
    if (gamesPlayedText) gamesPlayedText->setText(std::to_string(user->WinCount() + user->LoseCount()));
    if (winsText) winsText->setText(std::to_string(user->WinCount()));
}

void AccountDetailsHandler::OnAccountButtonClicked() {
    if (popupService_) popupService_->Show<AccountPopup>().Forget();
}

void LeagueStatisticsPopup::Construct(core::Optional<ILeaderboardService> leaderboardService,
                                           core::Optional<ILeagueController> leagueController,
                                           core::Optional<cloud::IUserController> userController,
                                           core::Optional<foundation::LocalizationService> localization,
                                           core::Optional<IMonthlyBadgeArt> badgeArt) {
    // The null takes the popup service's place in the positional list, so code that uses services_
    // from this popup must not expect one.
    services_ = {leaderboardService, leagueController, userController, localization, nullptr, badgeArt};
}

void LeagueStatisticsPopup::InjectPopup(core::DiContainer& container) { container.Inject(*this); }

void LeagueStatisticsPopup::OnDestroy() {
    cts_.Cancel();
    BasePopup::OnDestroy();
}

void LeaderboardUserDetailPopup::Set(std::string id, std::string nick, std::int32_t cup, std::int32_t rank,
                                     std::string avatarId) {
    (void)cup;
    (void)avatarId;
    // The lambda refers to Set's own parameters, so it relies on StartFill calling it before Set
    // returns. Fill takes the strings by value and keeps them in its coroutine frame, and since
    // they are moved the lambda is good for one call.
    StartFill([&](core::CancellationToken token) { return Fill(std::move(id), std::move(nick), rank, token); });
}

core::Task<void> LeaderboardUserDetailPopup::Fill(std::string id, std::string nick, std::int32_t rank,
                                                  core::CancellationToken token) {
    if (!services_.userController) co_return;
    auto read = services_.userController->GetLeagueUserData(id, token);
    const cloud::LeagueUserDetails details = co_await read;
    if (!details.success) {
        // A failed read is shown in steps: the loading text stays for half a second, the
        // connection message for another half, and then the popup closes itself. The token in both
        // delays lets an earlier close end the sequence.
        co_await core::Tasks::Delay(0.5, token);
        if (loadingText) loadingText->setText(services_.Localize("connect-to-internet"));
        co_await core::Tasks::Delay(0.5, token);
        Disappear();
        co_return;
    }
    if (loadingText) loadingText->gameObject().SetActive(false);
    // The map pointers set below lead into `details`, a local of this coroutine, so the block must
    // be built before the coroutine ends, as it is in the last line.
    Statistics s;
    s.nick = nick; // the room's name, not the profile's
    s.wins = details.WinCount;
    s.losses = details.LoseCount;
    s.currentStreak = details.CurrentWinStreak;
    s.maxStreak = details.MaxWinStreak;
    s.guessOrder = &details.GuessOrder;
    s.dailyPlay = &details.DailyPlayData;
    s.trophies = &details.DailyTrophies;
    s.rankText = services_.Localize("rank") + " " + std::to_string(rank);
    // Without a league controller the block is still built, with a dash for the league and the
    // unranked cup colour.
    if (services_.leagueController) {
        auto byId = services_.leagueController->GetLeagueByID(details.league);
        const League league = co_await byId;
        s.type = LeaderboardTypeOf(league.id);
        s.leagueText = league.DisplayName([this](const std::string& k) { return services_.Localize(k); });
    }
    if (block) BuildStatistics(*block, s, services_);
}

namespace {

engine::RectTransform& PageRoot(const std::string& name, engine::Transform& parent) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement(name, parent, {0, 0}, {0, 0}));
    auto& back = rt.gameObject().AddComponent<engine::Image>();
    back.setColor(kPaper);
    return rt;
}

void AddHomeButton(engine::RectTransform& page, LeagueScreen& screen) {
    auto& home = engine::MakeTextButton("HomeButton", page, "Home", {-400, 880}, {220, 100}, kInk, 40);
    engine::ObjectRef<LeagueScreen> ref(&screen);
    home.onClick.Add([ref] {
        // The page is hidden and not destroyed, so Show can open the same object again.
        if (ref) ref->Hide();
    }).Forget();
}

void BuildDetailPopup(engine::GameObject& root) {
    auto& popup = root.AddComponent<LeaderboardUserDetailPopup>();
    auto frame = MakePopupFrame(root, popup, {1000, 1700});
    popup.loadingText = &Label("Loading", *frame.panel, "...", {0, 0}, {800, 80}, 48);
    // The statistics go in after the loading text and are empty until Fill succeeds;
    // LeaderboardUserDetailPopup::Fill hides that text first.
    popup.block = &engine::MakeUiElement("Statistics", *frame.panel, {0, -40}, {1000, 1600});
}

void BuildAccountPopup(engine::GameObject& root) {
    auto& popup = root.AddComponent<AccountPopup>();
    auto frame = MakePopupFrame(root, popup, {1000, 1500});
    popup.block = &engine::MakeUiElement("Statistics", *frame.panel, {0, -120}, {1000, 1400});
}

} // namespace

LeaderboardPage& MakeLeaderboardPage(engine::Transform& parent) {
    auto& rt = PageRoot("LeaderboardPage", parent);
    // No services are set here. The page must be injected before it is shown, because Fill ends at
    // once without a user and a leaderboard service.
    auto& page = rt.gameObject().AddComponent<LeaderboardPage>();
    // Each build puts its header view (the league's or the unranked one) here.
    page.leaderboardHeaderContainer = &engine::StretchToParent(engine::MakeUiElement("Header", rt, {0, 0}, {0, 0}));
    page.unrankedText = &Label("UnrankedPanel", rt, "Win levels to join a league", {0, 0}, {900, 80}, 40);
    page.loading = &Label("Loading", rt, "...", {0, 0}, {300, 80}, 48);
    page.loading->gameObject().SetActive(false);
    auto& list = engine::MakeUiElement("Rows", rt, {0, -90}, {1000, 1660});
    CatchDragsOverList(list);
    auto rows = ui::MakeVerticalList(list, 1000);
    page.content = &rows.content;
    page.leaderboardScroller = &rows.scroll;
    // The information panel about leagues: a plain panel over the page.
    auto& panel = engine::MakeUiElement("LeaderboardInfoPanel", rt, {0, 0}, {900, 900});
    panel.gameObject().AddComponent<engine::Image>().setColor(kOwnRow);
    Label("Title", panel, "Leagues", {0, 340}, {800, 90}, 60);
    Label("Text", panel,
          "Win levels to earn cups. The top places of your room move up a league when the season ends, "
          "the last places move down, and every place above the line wins gems.",
          {0, 60}, {800, 400}, 40).setEnableWordWrapping(true);
    auto& closePanel = engine::MakeTextButton("CloseButton", panel, "Close", {0, -340}, {300, 100}, kInk, 40);
    // The handler refers to the panel alone, not to the page, and tests it in case it has been
    // destroyed.
    engine::ObjectRef<engine::RectTransform> panelRef(&panel);
    closePanel.onClick.Add([panelRef] {
        if (panelRef) panelRef->gameObject().SetActive(false);
    }).Forget();
    // Starts hidden; OnLeaderboardInfoButtonClicked is what opens it.
    panel.gameObject().SetActive(false);
    page.leaderboardInfoPanel = &panel;
    AddHomeButton(rt, page);
    // Built inactive, since Show is what activates the page and starts its fill in one step.
    rt.gameObject().SetActive(false);
    return page;
}

AccountPage& MakeAccountPage(engine::Transform& parent) {
    auto& rt = PageRoot("AccountPage", parent);
    auto& page = rt.gameObject().AddComponent<AccountPage>();
    page.block = &engine::MakeUiElement("Statistics", rt, {0, -60}, {1000, 1700});
    // The nickname of the block is the name field: a tap opens the name popup.
    auto& nameField = engine::MakeUiElement("NameField", rt, {0, 640}, {900, 90});
    // Fully transparent, so the nickname shows through while the button still has an area that can
    // be tapped.
    nameField.gameObject().AddComponent<engine::Image>().setColor(Color(0, 0, 0, 0));
    engine::ObjectRef<AccountPage> pageRef(&page);
    nameField.gameObject().AddComponent<engine::Button>().onClick.Add([pageRef] {
        if (pageRef) pageRef->OnTextSelected();
    }).Forget();
    AddHomeButton(rt, page);
    rt.gameObject().SetActive(false);
    return page;
}

AccountDetailsHandler& MakeAccountDetails(engine::Transform& parent, engine::Vector2 position) {
    auto& rt = engine::MakeUiElement("AccountDetails", parent, position, {960, 130});
    rt.gameObject().AddComponent<engine::Image>().setColor(kRow);
    auto& handler = rt.gameObject().AddComponent<AccountDetailsHandler>();
    // The labels are assigned after the component has been added, so SetAccountDetails tests each
    // one before writing to it.
    handler.playerNameText = &Label("PlayerName", rt, "", {-180, 0}, {560, 80}, 44, engine::TextAlignment::Left);
    handler.gamesPlayedText = &Label("GamesPlayed", rt, "0", {200, 15}, {160, 60}, 44);
    Label("GamesCaption", rt, "games", {200, -40}, {160, 36}, 26);
    handler.winsText = &Label("Wins", rt, "0", {380, 15}, {160, 60}, 44);
    Label("WinsCaption", rt, "wins", {380, -40}, {160, 36}, 26);
    auto& button = rt.gameObject().AddComponent<engine::Button>();
    engine::ObjectRef<AccountDetailsHandler> ref(&handler);
    button.onClick.Add([ref] {
        if (ref) ref->OnAccountButtonClicked();
    }).Forget();
    return handler;
}

void EnsureLeaguePopupTemplates() {
    // Without a current world nothing is registered, so this has to be called again once there is
    // one. Repeated calls are expected, hence RegisterOnce.
    if (!engine::World::HasCurrent()) return;
    auto& templates = engine::World::Current().templates();
    templates.RegisterOnce("Popups/LeaderboardUserDetailPopup", BuildDetailPopup);
    templates.RegisterOnce("Popups/AccountPopup", BuildAccountPopup);
}

} // namespace leagues
