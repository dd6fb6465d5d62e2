#pragma once
// The drawn-from-code look shared by the league screens: colours, plain boxes, labels (rich text
// off: other players' names go into them) and the frame of a league popup (a dimmed backdrop and a
// panel with a close button).
#include <string>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/text/Text.h"
#include "leagues/League.h"

namespace engine {
class Button;
class GameObject;
class Image;
class RectTransform;
class Transform;
} // namespace engine
namespace ui {
class BasePopup;
}

namespace leagues::views {

inline const engine::Color kInk = engine::Color::FromBytes(0x2C, 0x3E, 0x50);
inline const engine::Color kPaper = engine::Color::FromBytes(0xEB, 0xE3, 0xD9);
inline const engine::Color kRow = engine::Color::FromBytes(0xFF, 0xFF, 0xFF);
inline const engine::Color kOwnRow = engine::Color::FromBytes(0xFF, 0xF1, 0xC1);
inline const engine::Color kUp = engine::Color::FromBytes(0x6A, 0xAA, 0x64);
inline const engine::Color kDown = engine::Color::FromBytes(0xD9, 0x53, 0x4F);
inline const engine::Color kFlame = engine::Color::FromBytes(0xF3, 0x9C, 0x12);

// The cup colour of a tier.
engine::Color TierColor(LeaderboardType type);

engine::Image& Box(const std::string& name, engine::Transform& parent, engine::Vector2 pos, engine::Vector2 size,
                   engine::Color color);
engine::Text& Label(const std::string& name, engine::Transform& parent, const std::string& text, engine::Vector2 pos,
                    engine::Vector2 size, float fontSize,
                    engine::TextAlignment alignment = engine::TextAlignment::Center);
void ClearChildren(engine::Transform& parent);
// A list's scroll view takes every drag that starts inside it, also one between its rows or on a
// separator line (which take no taps), not only one that starts on a row.
void CatchDragsOverList(engine::RectTransform& list);

struct PopupFrame {
    engine::RectTransform* panel = nullptr;
    engine::Button* closeButton = nullptr;
};
// Makes `root` a full-screen popup: backdrop (a tap on it closes), a panel of `panelSize` and a
// button at the panel's foot that, with `closes`, makes the popup disappear.
PopupFrame MakePopupFrame(engine::GameObject& root, ui::BasePopup& popup, engine::Vector2 panelSize,
                          const std::string& closeName = "CloseButton", const std::string& closeCaption = "Close",
                          bool closes = true);

} // namespace leagues::views

namespace ui {
class FeedbackService;
}
namespace leagues::views {
// The "connect-to-internet" toast when the device has no network, replacing a toast on screen.
void ToastWhenOffline(ui::FeedbackService* feedbackService);
} // namespace leagues::views
