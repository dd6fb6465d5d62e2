/*
 * Builds the home screen's object tree in code and connects its components through references and
 * callbacks. MakeHomeMenu goes from the backdrop and the drifting circles to the pager with its
 * pages and ends with the tab bar, which needs both the panel and the daily page. Pages and tabs
 * are matched by position alone, so the order in which pages join the content, the order of the
 * tab table and the page index constants of HomePanel must change together.
 */
#include "screens/home/HomeMenuLayout.h"

#include <array>

#include "economy/panels/CurrencyPanelHandler.h"
#include "economy/panels/CurrencyPanelView.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "leagues/LeaguePages.h"
#include "screens/daily/DailyPage.h"
#include "screens/daily/DailyPageTemplate.h"
#include "screens/daily/DailyUi.h"
#include "screens/home/DailyLevelUIHandler.h"
#include "screens/home/FlickDetector.h"
#include "screens/home/HomeBackgroundFollowers.h"
#include "screens/home/HomeMenu.h"
#include "screens/home/HomePanel.h"
#include "screens/home/HomePanelButton.h"
#include "screens/home/HorizontalScrollSnap.h"
#include "screens/home/LeagueHomePages.h"
#include "screens/home/MainPage.h"
#include "screens/home/PlayButtonHandler.h"
#include "screens/home/PlayDailyButtonHandler.h"
#include "screens/home/ScrollToTopButtonHandler.h"
#include "screens/widgets/HomePanelStatsLayout.h"
#include "screens/home/StorePage.h"
#include "screens/home/StorePageButtons.h"
#include "social/AccountButtons.h"
#include "ui/audio/ScreenMusic.h"
#include "ui/audio/SoundType.h"
#include "ui/buttons/SettingsButtonHandler.h"
#include "ui/panels/FadePanelExtension.h"
#include "ui/theme/ThemeHandlers.h"

namespace screens {

namespace {
using engine::Color;

// Shared by the tab bar and the store page, whose content area ends this far above the bottom
// edge.
constexpr float kTabBarHeight = 170;
// Five tabs of this width make 1080. It is only the starting width, since HomePanel later tweens
// each tab's preferred width.
constexpr float kTabWidth = 216;

// Handler can be any component with a colorName that takes a string. The name is set after the
// component is added, so code that runs inside AddComponent does not see it yet.
template <typename Handler> void Themed(engine::GameObject& object, const char* colorName) {
    object.AddComponent<Handler>().colorName = colorName;
}

// Pins a page to the left edge of the content and stretches it over the full height. That leaves
// its x and width as plain values for the pager, and neither is set here.
engine::RectTransform& PageSlot(engine::RectTransform& page) {
    page.SetAnchors({0, 0}, {0, 1});
    return page;
}

// Faint shapes behind the pages that drift against the scroll.
void BuildBackground(engine::RectTransform& menu) {
    // The follower moves this one element, and the circles go along as its children, so they keep
    // their distances to each other.
    auto& background = engine::MakeUiElement("Background", menu, {0, 0}, {2160, 1920});
    auto& follower = background.gameObject().AddComponent<HomeMenuBackgroundHandler>();
    follower.backgroundTransform = &background;
    // Each entry packs a position into x and y and a side length into z: the first circle sits at
    // (-760, 520) and measures 520 by 520.
    const std::array<engine::Vector3, 4> circles{{{-760, 520, 520}, {-120, -380, 640}, {560, 640, 420}, {900, -560, 560}}};
    int index = 0;
    for (const auto& c : circles) {
        auto& image = dailyui::Picture("Circle" + std::to_string(index++), background, {c.x, c.y}, {c.z, c.z},
                                       engine::ShapeSprites::Circle(256), Color(1, 1, 1, 0.05f));
        // The circles are decoration and must not catch touches.
        image.setRaycastTarget(false);
    }
}

// The idle pulse the main page plays on the button it offers (paused until then).
ui::ButtonAttentionAnim Pulse(engine::Transform& button) {
    ui::ButtonAttentionAnim anim;
    // One full swing takes 1.2 seconds: 0.6 to grow by 4 percent and 0.6 to shrink back. The loop
    // count of -1 repeats it without end.
    anim.tween = engine::DOScale(button, 1.04f, 0.6f).SetEase(engine::Ease::InOutSine).SetLoops(-1, engine::LoopType::Yoyo);
    anim.tween.Pause();
    return anim;
}

// A daily panel with a play and a rewarded try-again button. Nothing on the home screen shows it yet;
// its level is today's daily level, started as the main page's daily button does.
DailyLevelUIHandler& BuildDailyLevelPanel(engine::RectTransform& page) {
    auto& rt = engine::MakeUiElement("DailyLevelUI", page, {0, -400}, {800, 300});
    auto& handler = rt.gameObject().AddComponent<DailyLevelUIHandler>();
    // The click callbacks below capture this reference and test it before use, so a click that
    // comes after the handler is gone does nothing. That is also why their subscriptions can be
    // let go with Forget.
    engine::ObjectRef<DailyLevelUIHandler> ref(&handler);
    auto& normal = engine::MakeUiElement("NormalPanel", rt, {0, 0}, {800, 300});
    handler.normalPanel = &normal;
    auto& play = engine::MakeTextButton("PlayDailyLevelButton", normal, "", {0, 0}, {560, 130},
                                        Color::FromBytes(0xC9, 0xB4, 0x58), 48);
    auto& playHandler = play.gameObject().AddComponent<PlayDailyButtonHandler>();
    playHandler.description = "PlayDailyLevelButton";
    // The button is made with an empty caption, which is filled through Localized here. If there
    // is no child named Label, the handler gets no text and the button stays blank.
    if (auto* label = play.transform().Find("Label")) {
        playHandler.playButtonText = label->gameObject().GetComponent<engine::Text>();
        dailyui::Localized(*playHandler.playButtonText.Get(), "Daily");
    }
    // The button's click event is wired here: it plays the panel's level.
    playHandler.onPointerClickEvent.Add([ref] {
        if (ref) ref->OnDailyPlayButtonClicked();
    }).Forget();
    handler.playDailyLevelButton = &playHandler;
    auto& rewarded = engine::MakeUiElement("RewardedPanel", rt, {0, 0}, {800, 300});
    handler.rewardedPanel = &rewarded;
    auto& again = engine::MakeTextButton("TryAgainButtonRewarded", rewarded, "", {0, 0}, {560, 130},
                                         Color::FromBytes(0x6A, 0xAA, 0x64), 48);
    auto& againHandler = again.gameObject().AddComponent<ui::DefaultButton>();
    againHandler.description = "TryAgainButtonRewarded";
    dailyui::Icon("VideoIcon", again.transform(), "video", {-220, 0}, {70, 70});
    againHandler.onPointerClickEvent.Add([ref] {
        if (ref) ref->OnTryAgainButtonRewardedClicked();
    }).Forget();
    handler.tryAgainButtonRewarded = &againHandler;
    // Both panels have the same place and size, so they would overlap if shown together. The
    // normal one stays on inside its hidden parent, so switching the parent on shows the play
    // button alone.
    rewarded.gameObject().SetActive(false);
    rt.gameObject().SetActive(false);
    return handler;
}

// Builds the main page and fills the references its component works with. It also stores the gem
// counter in the menu, so the HomeMenu component has to exist before this is called.
MainPage& BuildMainPage(engine::RectTransform& content, HomeMenu& menu) {
    auto& rt = PageSlot(engine::MakeUiElement("MainPage", content, {0, 0}, {0, 0}));
    auto& page = rt.gameObject().AddComponent<MainPage>();

    auto& title = engine::MakeUiElement("Title", rt, {0, 300}, {1000, 200}).gameObject().AddComponent<engine::Text>();
    title.setText("Pellum");
    title.setFontSize(140);
    title.setColor(Color::FromBytes(0x2C, 0x3E, 0x50));
    title.setAlignment(engine::TextAlignment::Center);
    title.setRaycastTarget(false);
    Themed<ui::ThemeHandlerTextColor>(title.gameObject(), "Title");

    auto& button = engine::MakeTextButton("PlayButton", rt, "Play", {0, -200}, {560, 160},
                                          Color::FromBytes(0x6A, 0xAA, 0x64), 64);
    Themed<ui::ThemeHandlerImageColor>(button.gameObject(), "ButtonPrimary");
    auto& play = button.gameObject().AddComponent<PlayButtonHandler>();
    play.description = "PlayButton";
    if (auto* label = button.transform().Find("Label")) {
        play.playButtonText = label->gameObject().GetComponent<engine::Text>();
        Themed<ui::ThemeHandlerTextColor>(label->gameObject(), "ButtonPrimaryText");
    }
    // The tween scales the button's own transform, so the label below it grows and shrinks with
    // it.
    play.attentionAnim = Pulse(button.transform());
    page.playButton = &play;

    auto& dailyButton = engine::MakeTextButton("DailyPlayButton", rt, "", {0, -400}, {560, 130},
                                               Color::FromBytes(0xC9, 0xB4, 0x58), 48);
    Themed<ui::ThemeHandlerImageColor>(dailyButton.gameObject(), "ButtonSecondary");
    auto& daily = dailyButton.gameObject().AddComponent<MainPageDailyPlayButtonHandler>();
    daily.description = "DailyPlayButton";
    if (auto* label = dailyButton.transform().Find("Label")) {
        Themed<ui::ThemeHandlerTextColor>(label->gameObject(), "ButtonSecondaryText");
        dailyui::Localized(*label->gameObject().GetComponent<engine::Text>(), "Daily");
    }
    daily.attentionAnim = Pulse(dailyButton.transform());
    // The daily button starts hidden but complete. MakeHomeMenu reaches it later through
    // page.dailyPlayButton to give it the panel.
    dailyButton.gameObject().SetActive(false);
    page.dailyPlayButton = &daily;
    // The returned handler is not kept. MakeHomeMenu finds it again by searching below the main
    // page, inactive objects included.
    BuildDailyLevelPanel(rt);

    // Anchored at the top right corner, with an offset of 90 to the left and 90 down.
    ui::MakeSettingsButton<ui::SettingsButtonHandler>(rt, {1, 1}, {-90, -90});
    // The two counters differ only in name, currency, x and click handler, so one loop builds
    // both. Gems come first in the page's list.
    for (auto [name, id, x] : {std::tuple{"GemCounter", foundation::CurrencyID::GemID, -230.0f},
                               std::tuple{"HintCounter", foundation::CurrencyID::HintID, 230.0f}}) {
        auto& counter = economy::MakeCurrencyPanel(rt, name, id, {x, -60});
        page.playButtonCurrencyPanelHandlers.emplace_back(&counter);
        if (id == foundation::CurrencyID::GemID) {
            counter.gameObject().AddComponent<GemPanelButtonHandler>().description = "GemCounter";
            // HomeMenu blocks touches on this counter for a beginner, so the menu needs a
            // reference to it. The hint counter gets no such treatment and is known to the page
            // only.
            menu.gemCurrencyPanelHandler = &counter;
        } else {
            counter.gameObject().AddComponent<HintPanelButtonHandler>().description = "HintCounter";
        }
    }
    // Just an empty holder of 240 by 240; the page keeps the reference to it.
    page.homeBundleButtonSlot = &engine::MakeUiElement("BundleSlot", rt, {-380, 560}, {240, 240});
    leagues::MakeAccountDetails(rt, {0, -600});
    // Between the title and the play button, where the chests leave the middle free.
    MakeHomePanelStats(rt, {0, 40});
    return page;
}

StorePage& BuildStorePage(engine::RectTransform& content) {
    auto& rt = PageSlot(engine::MakeUiElement("StorePage", content, {0, 0}, {0, 0}));
    auto& page = rt.gameObject().AddComponent<StorePage>();
    auto& header = dailyui::Label("Title", rt, "Store", {0, 860}, {760, 100}, 60, "Title", true);
    header.setRaycastTarget(false);
    // The store builds its showcases in here, between the header and the tab bar.
    auto& area = engine::StretchToParent(engine::MakeUiElement("Content", rt, {0, 0}, {0, 0}));
    // The offsets move the stretched area's edges inward from the parent's corners: 170 up from
    // the bottom and 180 down from the top. On a page 1920 high that leaves 1570 for the
    // showcases.
    area.setOffsetMin({0, kTabBarHeight});
    area.setOffsetMax({0, -180});
    page.content = &area;
    return page;
}

// Makes a finished league screen into a page of the pager. The screen is moved under the content
// and gets the anchors of a page, then a Page component is added to the same object and pointed
// back at the screen. The screen's object must carry a RectTransform, as it is used without a
// check.
template <typename Page> void HostLeagueScreen(leagues::LeagueScreen& screen, engine::RectTransform& content) {
    auto& rt = *screen.gameObject().GetComponent<engine::RectTransform>();
    // With false the rectangle keeps its local values under the new parent, instead of being
    // recalculated to hold its place in the world.
    rt.SetParent(&content, false);
    PageSlot(rt);
    // The tabs lead between the pages: the page's own way back is not needed here.
    if (auto* home = rt.Find("HomeButton")) home->gameObject().SetActive(false);
    auto& page = screen.gameObject().AddComponent<Page>();
    page.screen = &screen;
}

// The leaderboard list measures flicks, and the page holds the list's scroll-to-top button (hidden).
void AddLeaderboardListBits(leagues::LeaderboardPage& leaderboard, LeaderboardHomePage& page) {
    auto* list = leaderboard.leaderboardScroller.Get();
    // The detector looks for a ScrollRect on its own object, so it goes on the scroller's object
    // and not on the page. Without a scroller the page still gets its button.
    if (list) list->gameObject().AddComponent<FlickDetector>();
    auto& rt = *leaderboard.gameObject().GetComponent<engine::RectTransform>();
    auto& button = engine::MakeTextButton("ScrollToTopButton", rt, "Top", {400, -760}, {140, 140},
                                          Color::FromBytes(0x6A, 0xAA, 0x64), 40);
    // Hidden from the first frame: nothing makes it appear.
    auto& group = button.gameObject().AddComponent<engine::CanvasGroup>();
    // Being invisible would not stop the button from catching touches meant for the list, so its
    // raycasts are switched off as well.
    group.setAlpha(0);
    group.setBlocksRaycasts(false);
    auto& handler = button.gameObject().AddComponent<ScrollToTopButtonHandler>();
    handler.description = "ScrollToTopButton";
    page.scrollToTopButton = &handler;
}

// The name serves both as the tab's object name and as its click description. The icon goes unused
// for the account tab, which shows an avatar.
struct TabSpec {
    const char* name;
    const char* icon;
};

// Builds one tab of the bar. The index picks the button class, so a tab's special behavior follows
// from its place in the table and not from its name. The icon, the pose callback and the
// notification dot are then attached in the same way whichever class was picked.
HomePanelButton& AddTab(engine::RectTransform& row, const TabSpec& spec, int index) {
    auto& rt = engine::MakeUiElement(spec.name, row, {0, 0}, {kTabWidth, kTabBarHeight});
    // A fully transparent image lets the whole tab area be touched; the icon inside takes no
    // raycasts itself.
    auto& hit = rt.gameObject().AddComponent<engine::Image>();
    hit.setColor(Color(1, 1, 1, 0));
    rt.gameObject().AddComponent<engine::Button>();
    HomePanelButton* button = nullptr;
    if (index == HomePanel::kDailyPageIndex)
        button = &rt.gameObject().AddComponent<HomePanelDailyButton>();
    else if (index == HomePanel::kStorePageIndex)
        button = &rt.gameObject().AddComponent<HomePanelStoreButton>();
    else if (index == HomePanel::kAccountPageIndex)
        button = &rt.gameObject().AddComponent<HomePanelAccountButton>();
    else
        button = &rt.gameObject().AddComponent<HomePanelButton>();
    button->description = spec.name;
    button->playUpDownAnim = false;
    // HomePanel tweens the preferred width on this component to resize the tab, and it skips a tab
    // that has none.
    rt.gameObject().AddComponent<engine::LayoutElement>().setPreferredWidth(kTabWidth);
    // The account tab wears the player's avatar in place of an icon.
    auto* account = dynamic_cast<HomePanelAccountButton*>(button);
    // A null account means one of the other tabs. The avatar starts as a plain white circle, and
    // the button keeps a reference to it so that the picture can be replaced.
    auto& icon = account ? dailyui::Picture("PlayerAvatar", rt, {0, 0}, {96, 96}, engine::ShapeSprites::Circle(128),
                                            Color(1, 1, 1, 1))
                         : dailyui::Icon("Icon", rt, spec.icon, {0, 0}, {84, 84}, Color::FromBytes(0x7F, 0x8C, 0x8D),
                                         "TextSecondary");
    icon.setRaycastTarget(false);
    if (account) account->playerAvatar = &icon;
    engine::ObjectRef<engine::RectTransform> iconRef(icon.gameObject().GetComponent<engine::RectTransform>());
    // The tab's pose: the current tab's icon rises and grows.
    button->applyMotion = [iconRef](float t) {
        if (!iconRef) return;
        // At t = 0 the icon is centered at normal size, at 0.5 it is 7 up and 1.125 times as
        // large, at 1 it is 14 up and 1.25 times as large. Position and scale are set outright, so
        // repeated calls do not add up.
        iconRef->setAnchoredPosition({0, 14 * t});
        const float scale = 1 + 0.25f * t;
        iconRef->setLocalScale({scale, scale, 1});
    };
    auto& dot = dailyui::Picture("Notification", rt, {52, 44}, {34, 34}, engine::ShapeSprites::Circle(64),
                                 Color::FromBytes(0xE7, 0x4C, 0x3C));
    dot.gameObject().SetActive(false);
    button->notificationIcon = &dot.gameObject();
    // The store button also keeps a list of notification icons, so the same dot is registered in
    // both places.
    if (auto* store = dynamic_cast<HomePanelStoreButton*>(button)) store->notificationIconsList.emplace_back(&dot.gameObject());
    return *button;
}

// Builds the bar, its row, the highlight and the tabs. The highlight joins the row before the
// tabs, which puts it first among the row's children and beneath the tabs that follow.
ui::BasePanel& BuildTabBar(engine::RectTransform& menu, HomePanel& panel, DailyPage& dailyPage) {
    auto& bar = engine::MakeUiElement("BottomPanel", menu, {0, kTabBarHeight / 2}, {0, kTabBarHeight});
    // Stretches the bar along the bottom edge. The position is set again once the anchors have
    // changed, so that the bar's middle lies 85 above the edge and its lower side on it.
    bar.SetAnchors({0, 0}, {1, 0});
    bar.setAnchoredPosition({0, kTabBarHeight / 2});
    auto& fill = bar.gameObject().AddComponent<engine::Image>();
    fill.setColor(Color::FromBytes(0xFF, 0xFF, 0xFF));
    Themed<ui::ThemeHandlerImageColor>(bar.gameObject(), "Panel");
    bar.gameObject().AddComponent<engine::CanvasGroup>();
    auto& bottom = bar.gameObject().AddComponent<BottomPanel>();

    auto& row = engine::StretchToParent(engine::MakeUiElement("Tabs", bar, {0, 0}, {0, 0}));
    auto& layout = row.gameObject().AddComponent<engine::HorizontalLayoutGroup>();
    // The group sets the children's widths but does not stretch them to fill the row, so each tab
    // gets its preferred width. The resizing in HomePanel relies on this.
    layout.setChildControlWidth(true);
    layout.setChildControlHeight(true);
    layout.setChildForceExpandWidth(false);
    layout.setChildForceExpandHeight(true);
    layout.setChildAlignment(engine::TextAnchor::MiddleCenter);

    auto& highlight = engine::MakeUiElement("Highlight", row, {0, 0}, {kTabWidth, kTabBarHeight - 24});
    // The follower gives the highlight the same anchored x values as the tabs, so its x is
    // measured from the left edge of the row.
    highlight.SetAnchors({0, 0.5f}, {0, 0.5f});
    // Without this the layout group would give the highlight a slot of its own beside the tabs and
    // override the position the follower sets.
    highlight.gameObject().AddComponent<engine::LayoutElement>().setIgnoreLayout(true);
    auto& glow = highlight.gameObject().AddComponent<engine::Image>();
    // The sprite has the highlight's size, 216 by 170 - 24 = 146. The numbers are written out, so
    // they have to be changed along with the two constants.
    glow.setSprite(engine::ShapeSprites::RoundedRect(216, 146, 36));
    glow.setColor(Color::FromBytes(0xD5, 0xE8, 0xD4));
    glow.setRaycastTarget(false);
    Themed<ui::ThemeHandlerImageColor>(highlight.gameObject(), "ButtonSecondary");
    // The follower collects the tab buttons below its own object, so it has to sit on the row or
    // above it.
    auto& follower = row.gameObject().AddComponent<BottomPanelBackgroundHandler>();
    follower.backgroundTransform = &highlight;

    // The place in this table is the page index, so it must match the order in which MakeHomeMenu
    // adds the pages.
    const std::array<TabSpec, 5> tabs{{{"DailyTab", "calendar"},
                                       {"StoreTab", "store"},
                                       {"HomeTab", "home"},
                                       {"LeaderboardTab", "podium"},
                                       {"AccountTab", "person"}}};
    for (int i = 0; i < static_cast<int>(tabs.size()); ++i) {
        auto& tab = AddTab(row, tabs[i], i);
        // The daily page aims its trophy flight at this tab, which is why that page has to be
        // built before the bar.
        if (i == HomePanel::kDailyPageIndex) dailyPage.trophyFlightTarget = tab.RectTransform();
    }
    panel.buttonsParentTransform = &row;
    return bottom;
}
} // namespace

// Builds the whole menu below the given parent and returns it inactive. The steps depend on each
// other: the menu component comes before the main page, the pages before the tab bar, and the
// links between pages are set once both ends exist.
HomeMenu& MakeHomeMenu(engine::Transform& parent) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement("HomeMenu", parent, {0, 0}, {0, 0}));
    auto& root = rt.gameObject();
    auto& backdrop = root.AddComponent<engine::Image>();
    backdrop.setColor(Color::FromBytes(0xEB, 0xE3, 0xD9));
    backdrop.setRaycastTarget(false);
    Themed<ui::ThemeHandlerImageColor>(root, "Background");
    // With alpha 0 the menu stays unseen, even when active, until something raises it.
    root.AddComponent<engine::CanvasGroup>().setAlpha(0);
    root.AddComponent<ui::FadePanelExtension>();
    root.AddComponent<ui::ScreenMusic>().musicName = ui::MusicType::Common::Menu;
    auto& menu = root.AddComponent<HomeMenu>();

    BuildBackground(rt);
    auto& panelRect = engine::StretchToParent(engine::MakeUiElement("HomePanel", rt, {0, 0}, {0, 0}));
    // The pager takes drags anywhere on it.
    panelRect.gameObject().AddComponent<engine::Image>().setColor(Color(1, 1, 1, 0));
    auto& scroller = panelRect.gameObject().AddComponent<HorizontalScrollSnap>();
    auto& panel = panelRect.gameObject().AddComponent<HomePanel>();
    auto& content = engine::MakeUiElement("Content", panelRect, {0, 0}, {0, 0});
    // The panel's rectangle is both the window the content slides behind and the surface that
    // takes the drags.
    scroller.setContent(&content);
    scroller.setViewport(&panelRect);
    panel.pagesParentTransform = &content;

    // From here on the order of the calls is the order of the pages: daily 0, store 1, main 2,
    // leaderboard 3, account 4. The tabs and the page index constants count on it.
    auto& dailyPage = BuildDailyPage(content);
    // The store and main builders apply PageSlot themselves; the daily page gets its anchors here.
    PageSlot(*dailyPage.gameObject().GetComponent<engine::RectTransform>());
    auto& storePage = BuildStorePage(content);
    auto& mainPage = BuildMainPage(content, menu);
    auto& leaderboard = leagues::MakeLeaderboardPage(content);
    // This adds the LeaderboardHomePage component that the next call fetches and uses without a
    // check, so the two cannot be swapped.
    HostLeagueScreen<LeaderboardHomePage>(leaderboard, content);
    AddLeaderboardListBits(leaderboard, *leaderboard.gameObject().GetComponent<LeaderboardHomePage>());
    auto& account = leagues::MakeAccountPage(content);
    social::AddAccountPageButtons(account.transform());
    HostLeagueScreen<AccountHomePage>(account, content);
    // For the league screens, the page component added by HostLeagueScreen goes into the list, not
    // the screen itself.
    for (auto* page : std::initializer_list<ui::BasePanel*>{
             &dailyPage, &storePage, &mainPage, leaderboard.gameObject().GetComponent<LeaderboardHomePage>(),
             account.gameObject().GetComponent<AccountHomePage>()})
        panel.panels.emplace_back(page);
    // The league screens start hidden; in the pager every page is on.
    leaderboard.gameObject().SetActive(true);
    // HomePanel collects its pages without asking for inactive objects, so a page left off would
    // be missing there and the indices after it would shift.
    account.gameObject().SetActive(true);
    if (auto* daily = mainPage.dailyPlayButton.Get())
        if (auto* handler = dynamic_cast<MainPageDailyPlayButtonHandler*>(daily)) handler->_homePanel = &panel;
    // The search includes inactive objects because BuildDailyLevelPanel leaves the panel switched
    // off. Its level is started through the daily page, and nothing happens once that page is
    // gone.
    if (auto* dailyLevel = mainPage.gameObject().GetComponentInChildren<DailyLevelUIHandler>(true)) {
        engine::ObjectRef<DailyPage> today(&dailyPage);
        dailyLevel->startLevel = [today] {
            if (today) today->PlayTodayInstantly();
        };
    }

    auto& bottom = BuildTabBar(rt, panel, dailyPage);
    menu.homePanel = &panel;
    menu.bottomPanel = &bottom;
    // Only the pager joins the menu's own panels. The tab bar is kept apart, since HomeMenu
    // decides by itself whether it appears.
    menu.panels.emplace_back(&panel);
    // Switched off last, when the references between the parts are all set.
    root.SetActive(false);
    return menu;
}

// Includes inactive objects in the search, as a freshly built menu is still switched off. Gives
// the first match, or null when there is none.
PlayButtonHandler* FindPlayButton(HomeMenu& menu) {
    return menu.gameObject().GetComponentInChildren<PlayButtonHandler>(true);
}

} // namespace screens
