/*
 * Builds the daily page as a tree of UI elements and hands the DailyPage and CalendarController
 * components references to the parts they drive. BuildDailyPage creates the root and the page
 * component first, because the section builders store their references in that component and bind
 * its methods to their buttons. The sections follow in turn, with the warning and the info panel
 * last, over the cards they cover. The three play buttons, the offline text, the loading ring,
 * both covers and the page itself start inactive.
 */
#include "screens/daily/DailyPageTemplate.h"

#include <fmt/format.h>

#include "engine/assets/ShapeSprites.h"
#include "engine/scene/CallWhileAlive.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"
#include "engine/ui/widgets/ToggleGroup.h"
#include "screens/daily/CalendarController.h"
#include "screens/daily/DailyPage.h"
#include "screens/daily/DailyUi.h"
#include "screens/daily/DateCell.h"
#include "ui/buttons/BaseButton.h"
#include "ui/panels/BasePanel.h"
#include "ui/panels/FadePanelExtension.h"

namespace screens {

namespace {
using engine::Color;
using engine::Vector2;
namespace d = dailyui;

// Cells are smaller than the steps between them, so neighbours do not touch: 140 - 128 leaves 12
// between columns and 116 - 108 leaves 8 between rows.
constexpr float kCellWidth = 128;
constexpr float kCellHeight = 108;
constexpr float kColumnStep = 140;
constexpr float kRowStep = 116;
// A disc of 92 leaves 8 free above and below in a cell 108 high; the today ring, 8 larger, still
// fits with 4 on each side.
constexpr float kCircle = 92;

const Color kUnclaimedTint = Color(0.55f, 0.55f, 0.55f, 0.35f);

// A panel that fades: the info panel and the page itself.
template <typename Panel> Panel& FadingPanel(engine::GameObject& object) {
    // Alpha 0 keeps the object invisible even once it is active, until the group's alpha is
    // raised. The group and the fade extension go on before the panel, so both are present when
    // the panel component is added.
    object.AddComponent<engine::CanvasGroup>().setAlpha(0);
    object.AddComponent<ui::FadePanelExtension>();
    return object.AddComponent<Panel>();
}

// `k` counts cells through the whole grid, `column` only within the row. The x offset is -420 +
// 140 * column: column 0 lies at -420, column 3 in the centre and column 6 at 420.
void BuildCell(engine::Transform& row, int k, int column, CalendarController& calendar) {
    auto& cellRect = engine::MakeUiElement(fmt::format("Cell{}", k), row,
                                           {-3 * kColumnStep + kColumnStep * static_cast<float>(column), 0},
                                           {kCellWidth, kCellHeight});
    auto& cell = cellRect.gameObject().AddComponent<DateCell>();
    auto& content = d::Stretched("Content", cellRect);
    // Every visible part hangs under Content, so switching off this one object blanks the day
    // while the cell keeps its place in the row.
    cell.content = &content.gameObject();

    // The toggle takes the taps; its graphic is the selection disc with the day on it.
    auto& toggleRect = d::Stretched("Toggle", content);
    // Fully transparent, yet needed: d::Picture turns raycasts off on the disc, so the taps need
    // this image to land on.
    auto& hit = toggleRect.gameObject().AddComponent<engine::Image>();
    hit.setColor(Color(1, 1, 1, 0));
    auto& toggle = toggleRect.gameObject().AddComponent<engine::Toggle>();
    auto& selected =
        d::Picture("Selected", toggleRect, {0, 0}, {kCircle, kCircle}, engine::ShapeSprites::Circle(128), Color::FromBytes(0x2C, 0x3E, 0x50), "CalendarSelected");
    toggle.setGraphic(&selected);
    auto& dayText = d::Label("DayText", toggleRect, "", {0, 0}, {kCellWidth, kCellHeight}, 44, "TextOnColor", true);
    cell.toggle = &toggle;
    cell.toggleDayText = &dayText;

    // Disc and check share a parent, so one object shows or hides both, while the disc is also
    // kept on its own as completedBackground.
    auto& completed = engine::MakeUiElement("CompletedMarker", content, {0, 0}, {kCellWidth, kCellHeight});
    cell.completedBackground = &d::Picture("Background", completed, {0, 0}, {kCircle, kCircle},
                                          engine::ShapeSprites::Circle(128), Color::FromBytes(0x6A, 0xAA, 0x64), "CalendarWon");
    // The check's centre is about 46.7 from the middle of the disc (34 across, 32 down), and the
    // disc's radius is 46, so it sits on the lower right rim.
    d::Icon("Check", completed, "check", {34, -32}, {38, 38}, Color::FromBytes(0x6A, 0xAA, 0x64), "CalendarWon");
    cell.completedMarker = &completed.gameObject();

    auto& missed = d::Picture("NotCompletedMarker", content, {0, -42}, {12, 12}, engine::ShapeSprites::Circle(32),
                              Color::FromBytes(0x8A, 0x84, 0x7C), "TextSecondary");
    cell.notCompletedMarker = &missed.gameObject();
    auto& today = d::Picture("TodayMarker", content, {0, 0}, {kCircle + 8, kCircle + 8}, engine::ShapeSprites::Ring(128, 6),
                             Color::FromBytes(0x2C, 0x3E, 0x50), "CalendarSelected");
    cell.todayMarker = &today.gameObject();

    struct StateText {
        DateCellState state;
        const char* theme;
        bool bold;
    };
    // One label per state, all in the same rectangle, because theme and weight are fixed when a
    // label is built. Each is stored with its state so the matching one can be picked; a new
    // DateCellState that needs a text needs an entry here.
    for (const auto& [state, theme, bold] : {StateText{DateCellState::NOT_COMPLETED, "Text", false},
                                             StateText{DateCellState::COMPLETED, "TextOnColor", true},
                                             StateText{DateCellState::NOT_AVAILABLE, "ButtonInactiveText", false},
                                             StateText{DateCellState::CONTINUOUS, "WrongPlace", true}}) {
        auto& text = d::Label(fmt::format("Text_{}", ToString(state)), content, "", {0, 0}, {kCellWidth, kCellHeight},
                              40, theme, bold);
        cell.stateTexts.push_back({&text, state});
    }
    // Cells are appended in the order they are built, row by row, so a cell's index in dateCells
    // equals `k`.
    calendar.dateCells.emplace_back(&cell);
}

// Builds the month's card around its controller. The controller must exist before the grid, as
// BuildCell appends to its dateCells.
CalendarController& BuildCalendar(engine::Transform& page, DailyPage& daily) {
    auto& card = d::Panel("CalendarCard", page, {0, -160}, {1000, 820}).rectTransform();
    auto& calendar = card.gameObject().AddComponent<CalendarController>();
    calendar.toggleGroup = &card.gameObject().AddComponent<engine::ToggleGroup>();
    calendar.monthTitle = &d::Label("MonthTitle", card, "", {0, 355}, {760, 80}, 52, "Title", true);
    // Uses the same x formula as BuildCell, so each weekday stands over its column; a change to
    // one must be made in the other.
    for (int day = 1; day <= 7; ++day) {
        auto& label = d::Label(fmt::format("Weekday{}", day), card, "", {-3 * kColumnStep + kColumnStep * (day - 1), 282},
                               {kCellWidth, 56}, 34, "TextSecondary", true);
        d::Localized(label, fmt::format("weekday-{}", day));
    }
    auto& grid = engine::MakeUiElement("Grid", card, {0, -95}, {1000, kRowStep * 6});
    // Six rows are needed for the longest case: a month of 31 days starting in the last column
    // uses 6 + 31 = 37 places, more than five rows of 7 hold.
    for (int r = 0; r < 6; ++r) {
        // Rows are spread evenly around the grid's centre, from the top down: row 0 at 116 * 2.5 =
        // 290, row 5 at -290.
        auto& row = engine::MakeUiElement(fmt::format("Row{}", r), grid, {0, kRowStep * (2.5f - static_cast<float>(r))},
                                          {1000, kCellHeight});
        calendar.dateRows.emplace_back(&row.gameObject());
        // Numbering runs on across rows: row 2, column 2 is cell 2 * 7 + 2 = 16.
        for (int c = 0; c < 7; ++c)
            BuildCell(row, r * 7 + c, c, calendar);
    }
    daily.calendar = &calendar;
    return calendar;
}

// Adds one badge, one slider and one limit text per trophy in the same pass, so index i means the
// same trophy in all three lists.
void BuildProgress(engine::Transform& page, DailyPage& daily) {
    auto& card = d::Panel("ProgressCard", page, {0, 560}, {1000, 440}).rectTransform();

    auto& trophies = d::Button("TrophyButton", card, "", {-410, 162}, {120, 96}, "ButtonSecondary", nullptr,
                               engine::CallWhileAlive(daily, &DailyPage::OnTrophyButtonClicked));
    d::Icon("Icon", trophies.transform(), "trophy", {0, 0}, {72, 72});
    daily.progressBar.playedDayCountText = &d::Label("PlayedDays", card, "0", {-270, 162}, {150, 90}, 60, "Title", true);
    auto& info = d::Button("InfoButton", card, "", {420, 162}, {96, 96}, "ButtonSecondary", nullptr,
                           engine::CallWhileAlive(daily, &DailyPage::OnInfoButtonClicked));
    d::Icon("Icon", info.transform(), "info", {0, 0}, {60, 60}, Color::FromBytes(0x4C, 0x4C, 0x4C), "ButtonSecondaryText");

    for (int i = 0; i < kTrophyCount; ++i) {
        // Centres are -320, 0 and 320. With slots 300 wide that leaves 20 between them; the
        // offsets suit three trophies, so another kTrophyCount needs a new layout.
        const float x = -320.0f + 320.0f * static_cast<float>(i);
        auto& slot = engine::MakeUiElement(fmt::format("Badge{}", i), card, {x, 40}, {300, 300});
        DailyPage::Badge badge;
        // Both pictures fill the same spot and have no sprite yet. The badge keeps the object, for
        // visibility, as well as the image, for the sprite.
        auto& unclaimed = d::Picture("Unclaimed", slot, {0, 18}, {150, 150}, nullptr, kUnclaimedTint);
        auto& claimed = d::Picture("Claimed", slot, {0, 18}, {150, 150}, nullptr, Color::white());
        badge.unclaimedBadge = &unclaimed.gameObject();
        badge.unclaimedImage = &unclaimed;
        badge.claimedBadge = &claimed.gameObject();
        badge.claimedImage = &claimed;
        // The trophy's index is bound into the callback, so one page method serves all the claim
        // buttons.
        auto& claim = d::Button(fmt::format("ClaimButton{}", i), slot, "Claim", {0, -58}, {190, 64}, "ButtonPrimary",
                                "ButtonPrimaryText", engine::CallWhileAlive(daily, &DailyPage::OnTrophyClaimButtonClicked, i),
                                36);
        d::LocalizedCaption(claim, "claim");
        badge.claimObject = &claim.gameObject();
        auto& reward = engine::MakeUiElement("Reward", slot, {0, -118}, {260, 56});
        // The group lets the whole reward be dimmed at once, which TrophyState's rewardOpacity
        // calls for.
        badge.rewardGroup = &reward.gameObject().AddComponent<engine::CanvasGroup>();
        auto& rewardText = d::Label("RewardText", reward, "", {0, 0}, {260, 56}, 38, "Text", true);
        rewardText.setRichText(true);
        badge.rewardText = &rewardText;
        // push_back stores a copy, so every field has to be filled in before this line.
        daily.badges.push_back(badge);

        auto& track = d::Panel(fmt::format("Slider{}", i), card, {x, -152}, {290, 26}, "ProgressTrack", 12);
        auto& fillArea = d::Stretched("FillArea", track.rectTransform());
        auto& fill = d::Panel("Fill", fillArea, {0, 0}, {0, 0}, "ProgressFill", 12);
        // The fill is made with no size and then stretched over FillArea, which itself covers the
        // track, so its size follows the track's.
        engine::StretchToParent(fill.rectTransform());
        auto& slider = track.gameObject().AddComponent<engine::Slider>();
        slider.setFillRect(&fill.rectTransform());
        // Shown, not dragged: without the disabled tint the track keeps its theme colour.
        slider.setTransition(engine::Selectable::Transition::None);
        slider.setInteractable(false);
        daily.progressBar.sliders.emplace_back(&slider);
        daily.progressBar.winLimitTexts.emplace_back(
            &d::Label(fmt::format("WinLimit{}", i), card, "", {x, -192}, {290, 44}, 30, "TextSecondary"));
    }
}

// Play buttons, offline text and loading ring share the place at y -700, so they are meant to be
// shown in turn rather than together.
void BuildPlayButtons(engine::Transform& page, DailyPage& daily) {
    auto& area = engine::MakeUiElement("PlayButtons", page, {0, -700}, {800, 150});
    daily.onlineObjects.emplace_back(&area.gameObject());
    const auto play = engine::CallWhileAlive(daily, &DailyPage::OnDailyPlayButtonClicked);
    struct Spec {
        const char* name;
        const char* fill;
        const char* text;
    };
    // The order must follow the values of DailyPlayButton: the loop compares `i` with them, and
    // playButtons ends up with each button at its enum value's index.
    const Spec specs[] = {{"PlayButton", "ButtonPrimary", "ButtonPrimaryText"},
                          {"RewardedPlayButton", "ButtonPrimary", "ButtonPrimaryText"},
                          {"CompletedButton", "ButtonInactive", "ButtonInactiveText"}};
    for (int i = 0; i < 3; ++i) {
        const bool completed = i == static_cast<int>(DailyPlayButton::Completed);
        // The completed button gets an empty function, for which d::Button attaches no click
        // handler. The other two share one handler, so the page itself has to tell a free game
        // from a rewarded one.
        auto& button = d::Button(specs[i].name, area, "", {0, 0}, {780, 130}, specs[i].fill, specs[i].text,
                                 completed ? std::function<void()>() : play, 46);
        DailyPage::PlayButton entry;
        entry.button = &button.gameObject();
        // d::Button returns the handler, not the text, so the caption is looked up by its child
        // name; without such a child entry.text stays empty.
        if (auto* label = button.transform().Find("Label")) entry.text = label->gameObject().GetComponent<engine::Text>();
        if (i == static_cast<int>(DailyPlayButton::Rewarded)) {
            d::Icon("VideoIcon", button.transform(), "video", {-330, 0}, {70, 70});
            // Makes room for the icon, which spans -365 to -295: a centred text of 560 starts at
            // -280, 15 to the right of it.
            if (auto* text = entry.text.Get()) text->rectTransform().setSizeDelta({560, 110});
        }
        // All three lie on top of each other in the area, so none shows until one is chosen.
        button.gameObject().SetActive(false);
        daily.playButtons.push_back(entry);
    }
    auto& offline = d::Label("Offline", page, "", {0, -700}, {900, 120}, 40, "TextSecondary", true);
    d::Localized(offline, "connect-to-internet");
    offline.gameObject().SetActive(false);
    daily.offlineObjects.emplace_back(&offline.gameObject());
    auto& loading = d::Picture("Loading", page, {0, -700}, {90, 90}, engine::ShapeSprites::Ring(128, 14),
                               Color::FromBytes(0x8A, 0x84, 0x7C), "TextSecondary");
    loading.gameObject().SetActive(false);
    daily.loadingIndicator = &loading.gameObject();
}

void BuildWarning(engine::Transform& page, DailyPage& daily) {
    auto& cover = d::Stretched("DailyWarning", page);
    cover.SetAnchors({0, 0}, {1, 1});
    // With the anchors in the parent's corners and a centred pivot, this makes the cover 240
    // shorter and moves it down by half of that. The strip at the top, where the title is, stays
    // uncovered and the bottom edge stays flush.
    cover.setSizeDelta({0, -240});
    cover.setAnchoredPosition({0, -120});
    auto& dim = cover.gameObject().AddComponent<engine::Image>();
    dim.setColor(Color(0, 0, 0, 0.4f));
    d::Themed(cover.gameObject(), "Overlay", false);
    auto& panel = d::Panel("Panel", cover, {0, 0}, {860, 460}).rectTransform();
    d::Icon("Lock", panel, "lock", {0, 110}, {130, 130}, Color::FromBytes(0x8A, 0x84, 0x7C), "TextSecondary");
    auto& text = d::Label("Text", panel, "", {0, -90}, {760, 200}, 44, "Text", true);
    // The text is empty here and may need several lines, so it wraps within its 760 width.
    text.setEnableWordWrapping(true);
    daily.dailyWarningText = &text;
    daily.dailyWarning = &cover.gameObject();
    cover.gameObject().SetActive(false);
}

void BuildInfoPanel(engine::Transform& page, DailyPage& daily) {
    auto& root = d::Stretched("InfoPanel", page);
    auto& dim = root.gameObject().AddComponent<engine::Image>();
    dim.setColor(Color(0, 0, 0, 0.4f));
    d::Themed(root.gameObject(), "Overlay", false);
    // The panel component goes on the root that carries the dim, so dim and card fade as one.
    auto& info = FadingPanel<ui::BasePanel>(root.gameObject());
    auto& panel = d::Panel("Panel", root, {0, 0}, {880, 820}).rectTransform();
    d::Localized(d::Label("Title", panel, "", {0, 320}, {760, 90}, 54, "Title", true), "Daily");
    auto& text = d::Label("Text", panel, "", {0, 20}, {760, 460}, 38, "Text");
    text.setEnableWordWrapping(true);
    d::Localized(text, "daily-info");
    // The click handler holds a checked reference instead of a C++ reference to the panel, so a
    // click after the panel is gone does nothing.
    engine::ObjectRef<ui::BasePanel> ref(&info);
    auto& ok = d::Button("OkButton", panel, "OK", {0, -320}, {320, 110}, "ButtonPrimary", "ButtonPrimaryText", [ref] {
        if (ref) ref->Disappear();
    });
    (void)ok;
    daily.infoPanel = &info;
    root.gameObject().SetActive(false);
}
} // namespace

DailyPage& BuildDailyPage(engine::Transform& parent) {
    auto& rect = d::Stretched("DailyPage", parent);
    auto& background = rect.gameObject().AddComponent<engine::Image>();
    background.setColor(Color::FromBytes(0xF7, 0xF3, 0xEE));
    d::Themed(rect.gameObject(), "Background", false);
    // Must come before the section builders, which all take the page component.
    auto& page = FadingPanel<DailyPage>(rect.gameObject());

    d::Localized(d::Label("Title", rect, "", {0, 860}, {760, 100}, 60, "Title", true), "Daily");
    BuildProgress(rect, page);
    BuildCalendar(rect, page);
    BuildPlayButtons(rect, page);
    BuildWarning(rect, page);
    BuildInfoPanel(rect, page);
    // Deactivated last, once the tree is complete. Whoever shows the page must activate it and
    // also raise the alpha that FadingPanel set to 0.
    rect.gameObject().SetActive(false);
    return page;
}

} // namespace screens
