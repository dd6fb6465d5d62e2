/*
 * Holds the builders for the daily screens' popups and registers them as templates in the current
 * world. EnsureDailyPopupTemplates passes the builders on by name without running them; each one
 * takes an empty object and turns it into a popup by adding its component, laying out its children
 * and storing references to them in the component. The trophy list and the claim are laid out here
 * in full, while the two level end popups take their frame, card and buttons from levelendui and
 * add only what is particular to the daily game.
 */
#include "screens/daily/DailyPopupTemplates.h"

#include <fmt/format.h>

#include "engine/assets/ShapeSprites.h"
#include "engine/scene/CallWhileAlive.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Templates.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "screens/daily/DailyClaimRewardPopup.h"
#include "screens/daily/DailyEndPopups.h"
#include "screens/daily/DailyProgress.h"
#include "screens/daily/DailyUi.h"
#include "screens/daily/TrophyPopup.h"
#include "screens/levelend/EndPopupLayout.h"
#include "ui/buttons/BaseButton.h"
#include "ui/panels/BasePanel.h"
#include "ui/panels/FadePanelExtension.h"

namespace screens {

namespace {
using engine::Color;
namespace d = dailyui;
using engine::CallWhileAlive;
using levelendui::CardPanel;
using levelendui::EndButton;
using levelendui::EndPopup;
using levelendui::PopupRoot;

// Close to the page's tint for unclaimed trophies but a little fainter, 0.3 against 0.35 alpha.
const Color kInactiveTint = Color(0.55f, 0.55f, 0.55f, 0.3f);

// ---- trophy list

void BuildTrophyRow(engine::GameObject& root) {
    auto& rect = root.AddComponent<engine::RectTransform>();
    // The height has to be the scroller's own kRowSize, so that the row and the scroller agree on
    // the distance between months.
    rect.setSizeDelta({0, TrophyPopupScroller::kRowSize});
    auto& cell = root.AddComponent<TrophyPopupCellView>();
    cell.monthText = &d::Label("MonthText", rect, "", {0, 150}, {760, 80}, 46, "Title", true);
    for (int i = 0; i < kTrophyCount; ++i) {
        // Centres are -270, 0 and 270, which leaves 40 between pictures 230 wide.
        const float x = -270.0f + 270.0f * static_cast<float>(i);
        // Active and inactive pictures lie in the same place, one pair per trophy, and both lists
        // are indexed by trophy. Showing a trophy's state means switching one of the pair on and
        // the other off.
        auto& active = d::Picture(fmt::format("Active{}", i), rect, {x, -40}, {230, 230}, nullptr, Color::white());
        auto& inactive = d::Picture(fmt::format("Inactive{}", i), rect, {x, -40}, {230, 230}, nullptr, kInactiveTint);
        cell.trophyActive.emplace_back(&active.gameObject());
        cell.trophyInactive.emplace_back(&inactive.gameObject());
    }
    auto& line = d::Panel("Separator", rect, {0, -196}, {760, 4}, "PanelBorder", 2);
    (void)line;
}

void BuildTrophyPopup(engine::GameObject& root) {
    // Named by its type, not its template path: scenarios tap "PopupCanvas/TrophyPopup/...".
    root.setName("TrophyPopup");
    auto& popup = root.AddComponent<TrophyPopup>();
    auto& rect = PopupRoot(root, popup, true);
    auto& panel = d::Panel("Panel", rect, {0, 0}, {940, 1500}).rectTransform();
    auto& title = d::Label("Title", panel, "", {0, 650}, {800, 100}, 60, "Title", true);
    d::Localized(title, "trophies");
    popup.titleText = &title;

    auto& view = engine::MakeUiElement("List", panel, {0, -10}, {880, 1180});
    // The clear image gives drags a surface to land on between the trophies, whose pictures take
    // no raycasts. The mask cuts off rows that reach beyond the list's 1180 height.
    view.gameObject().AddComponent<engine::Image>().setColor(Color(1, 1, 1, 0));
    view.gameObject().AddComponent<engine::RectMask2D>();
    auto& list = view.gameObject().AddComponent<engine::ScrollRect>();
    auto& content = engine::MakeUiElement("Content", view, {0, 0}, {0, 0});
    // Anchored along the view's top edge with the pivot at its own top, the content takes the
    // view's width of 880 and grows downwards: raising its height leaves the first row where it
    // is. The height starts at 0 as there are no rows yet.
    content.SetAnchors({0, 1}, {1, 1});
    content.setPivot({0.5f, 1});
    content.setSizeDelta({0, 0});
    list.setContent(&content);
    list.setViewport(&view);
    list.setHorizontal(false);
    auto& scroller = view.gameObject().AddComponent<TrophyPopupScroller>();
    // Only the function is handed over; no row exists when the popup has been built.
    scroller.rowTemplate = BuildTrophyRow;
    scroller.listView = &list;
    scroller.content = &content;
    popup.scroller = &scroller;

    // Gets an empty handler. The popup receives the button itself and has to attach the closing.
    auto& close = d::Button("CloseButton", panel, "OK", {0, -660}, {340, 110}, "ButtonPrimary", "ButtonPrimaryText", {});
    popup.closeButton = &close;
}

// ---- the claim

void BuildClaimPopup(engine::GameObject& root) {
    // Named by its type, not its template path: scenarios tap "PopupCanvas/DailyClaimRewardPopup/...".
    root.setName("DailyClaimRewardPopup");
    auto& popup = root.AddComponent<DailyClaimRewardPopup>();
    auto& rect = PopupRoot(root, popup, true);
    // Badge, reward and button sit in a panel of their own inside the popup, so they can fade out
    // while the popup's root stays.
    auto& contentRect = d::Stretched("Content", rect);
    contentRect.gameObject().AddComponent<engine::CanvasGroup>();
    contentRect.gameObject().AddComponent<ui::FadePanelExtension>();
    auto& content = contentRect.gameObject().AddComponent<ui::BasePanel>();
    // The same panel is entered twice: in the popup's list of panels and as the transition to be
    // run by itself.
    popup.panels.emplace_back(&content);
    popup.contentTransition = &content;

    auto& panel = d::Panel("Panel", contentRect, {0, 0}, {840, 1000}).rectTransform();
    popup.badgeText = &d::Label("BadgeText", panel, "", {0, 400}, {760, 100}, 56, "Title", true);
    popup.badgeImage = &d::Picture("BadgeImage", panel, {0, 110}, {400, 400}, nullptr, Color::white());
    auto& reward = d::Label("RewardText", panel, "", {0, -170}, {700, 90}, 60, "Text", true);
    reward.setRichText(true);
    popup.rewardText = &reward;
    auto& claim = d::Button("ClaimButton", panel, "Claim", {0, -370}, {420, 130}, "ButtonPrimary", "ButtonPrimaryText", {});
    d::LocalizedCaption(claim, "claim");
    popup.claimButton = &claim;

    // A child of the root, not of Content, so fading the content does not take it along. It has
    // the badge image's position and size, 400 by 400 at y 110 under centred parents, and so
    // covers the badge exactly until it is moved.
    auto& piece = d::Picture("TrophyPiece", rect, {0, 110}, {400, 400}, nullptr, Color::white());
    popup.trophyPiece = &piece.rectTransform();
}

// ---- the level end

void BuildDailySuccessCard(engine::GameObject& root) {
    auto& card = CardPanel<DailySuccessSubPopup>(root, "well-done", "check", "CalendarWon");
    // The daily card has no separate reward picture: both fields point to the same visual, so a
    // change through one shows in the other.
    card.rewardVisual = card.gameplayVisual;
    // The root must have its RectTransform by this point, which is why the share button and the
    // confetti come after CardPanel.
    auto& rect = *root.GetComponent<engine::RectTransform>();
    auto share = levelendui::ShareButton(rect, {{0, -560}, {460, 120}, 48, {200, 56}, {170, 64}, 30, {160, 60}, 34},
                                         CallWhileAlive(card, &DailySuccessSubPopup::OnShareButtonClicked));
    // The badge's text carries the gem icon.
    share.gemText.setRichText(true);
    card.freeGemBadge = &share.badge;
    card.freeGemText = &share.gemText;
    levelendui::AddConfetti(rect, card);
}

void BuildDailyFailCard(engine::GameObject& root) {
    CardPanel<DailyFailSubPopup>(root, "not-this-time", "cross", "Absent");
}

void BuildDailySuccessPopup(engine::GameObject& root) {
    auto [popup, rect] = EndPopup<DailySuccessPopup>(root, "DailySuccessPopup", BuildDailySuccessCard);
    // Passes 0 where the fail popup passes -250, as no retry button shares the row here.
    levelendui::HomeButton(popup, rect, 0, true);
}

void BuildDailyFailPopup(engine::GameObject& root) {
    auto [popup, rect] = EndPopup<DailyFailPopup>(root, "DailyFailPopup", BuildDailyFailCard);
    levelendui::HomeButton(popup, rect, -250, false);
    // Both retry buttons are kept as objects rather than as handlers, so the popup can switch
    // either of them on or off.
    popup.retryButton = &levelendui::RetryButton(popup, rect).gameObject();
    // Offset 250 mirrors the home button's -250. The video icon marks this retry as the one that
    // goes through RewardedRetryButtonClicked.
    auto& rewarded = EndButton(popup, rect, "RewardedRetryButton", "retry", 250, true,
                               CallWhileAlive(popup, &DailyFailPopup::RewardedRetryButtonClicked));
    d::Icon("VideoIcon", rewarded.transform(), "video", {-140, 0}, {64, 64});
    popup.rewardedRetryButton = &rewarded.gameObject();
}
} // namespace

void EnsureDailyPopupTemplates() {
    // Without a current world nothing is registered and nothing is remembered, so the call has to
    // be repeated once a world exists. Repeating it in the same world is fine, since each name is
    // registered once.
    if (!engine::World::HasCurrent()) return;
    auto& templates = engine::World::Current().templates();
    templates.RegisterOnce("Popups/TrophyPopup", BuildTrophyPopup);
    templates.RegisterOnce("Popups/DailyClaimRewardPopup", BuildClaimPopup);
    templates.RegisterOnce("Popups/DailySuccessPopup", BuildDailySuccessPopup);
    templates.RegisterOnce("Popups/DailyFailPopup", BuildDailyFailPopup);
}

} // namespace screens
