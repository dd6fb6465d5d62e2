/*
 * Building blocks for the league screens: coloured boxes, labels, a popup's backdrop and panel,
 * and the offline toast. The functions are stateless; each adds objects or components under the
 * parent, list or root passed in and hands back references or pointers into the scene, which the
 * scene owns. Boxes and labels take a position and size from the caller, so layout stays with the
 * screen being built.
 */
#include "leagues/LeagueViews.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/application/ApplicationService.h"
#include "ui/feedback/FeedbackService.h"
#include "ui/feedback/ToastFeedback.h"
#include "ui/popups/BasePopup.h"

namespace leagues::views {

using engine::Color;

// The switch has no default, so a compiler can warn when a new tier lacks a colour. Unranked, or a
// value outside the enum, falls through to the grey.
Color TierColor(LeaderboardType type) {
    switch (type) {
    case LeaderboardType::Bronze: return Color::FromBytes(0xCD, 0x7F, 0x32);
    case LeaderboardType::Silver: return Color::FromBytes(0xA8, 0xB0, 0xB8);
    case LeaderboardType::Gold: return Color::FromBytes(0xE5, 0xB8, 0x0B);
    case LeaderboardType::Sapphire: return Color::FromBytes(0x25, 0x63, 0xC9);
    case LeaderboardType::Diamond: return Color::FromBytes(0x5C, 0xD6, 0xE0);
    case LeaderboardType::Unranked: break;
    }
    return Color::FromBytes(0x99, 0x99, 0x99);
}

engine::Image& Box(const std::string& name, engine::Transform& parent, engine::Vector2 pos, engine::Vector2 size,
                   Color color) {
    auto& image = engine::MakeUiElement(name, parent, pos, size).gameObject().AddComponent<engine::Image>();
    image.setColor(color);
    // Decoration must not take pointer input meant for a button or list beneath it.
    image.setRaycastTarget(false);
    return image;
}

// The image is fully transparent and, unlike one from Box, keeps its raycast setting: it is there
// to be hit, not seen.
void CatchDragsOverList(engine::RectTransform& list) {
    list.gameObject().AddComponent<engine::Image>().setColor(Color(0, 0, 0, 0));
}

engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text, engine::Vector2 pos,
                    engine::Vector2 size, float fontSize, engine::TextAlignment alignment) {
    auto& label = engine::MakeLabel(name, parent, text, pos, size, fontSize, kInk);
    label.setAlignment(alignment);
    label.setRichText(false);
    return label;
}

void ClearChildren(engine::Transform& parent) {
    // The signed index lets an empty parent start at -1 and skip the loop. Going backwards keeps
    // the remaining indices valid even if a child leaves the list when destroyed.
    for (int i = static_cast<int>(parent.childCount()) - 1; i >= 0; --i)
        engine::Object::Destroy(&parent.GetChild(static_cast<std::size_t>(i)).gameObject());
}

// With `closes` false the close button is still made but has no handler, so the caller must add
// its own.
PopupFrame MakePopupFrame(engine::GameObject& root, ui::BasePopup& popup, engine::Vector2 panelSize,
                          const std::string& closeName, const std::string& closeCaption, bool closes) {
    engine::StretchToParent(root.AddComponent<engine::RectTransform>());
    root.AddComponent<engine::CanvasGroup>();
    auto& backdrop = engine::StretchToParent(engine::MakeUiElement("Background", root.transform(), {0, 0}, {0, 0}));
    auto& dim = backdrop.gameObject().AddComponent<engine::Image>();
    dim.setColor(Color::FromBytes(0, 0, 0, 150));
    popup.background = &dim;
    popup.backgroundButton = &backdrop.gameObject().AddComponent<engine::Button>();
    PopupFrame frame;
    frame.panel = &engine::MakeUiElement("Panel", root.transform(), {0, 0}, panelSize);
    frame.panel->gameObject().AddComponent<engine::Image>().setColor(kPaper);
    // A panel 1000 high puts the button at y = -500 + 90 = -410.
    frame.closeButton = &engine::MakeTextButton(closeName, *frame.panel, closeCaption,
                                                {0, -panelSize.y / 2 + 90}, {300, 100}, kInk, 40);
    if (!closes) return frame;
    engine::ObjectRef<ui::BasePopup> ref(&popup);
    // The popup's own button: the handler goes with it.
    frame.closeButton->onClick.Add([ref] {
        if (ref) ref->Disappear();
    }).Forget();
    return frame;
}

// Does nothing without a feedback service or when the internet is reachable; Create's result is
// checked before use.
void ToastWhenOffline(ui::FeedbackService* feedbackService) {
    if (!feedbackService || foundation::ApplicationService::HasInternetReachability()) return;
    if (auto* toast = feedbackService->Create<ui::ToastFeedback>(true)) toast->SetText("connect-to-internet").Appear();
}

} // namespace leagues::views
