/*
 * Keys are assembled in code, without prefab files: KeyRoot makes the object with its hit area and
 * button, the key component is added, faces and label become children, and WireButton connects the
 * tap. The finished parts are stored in the component's public fields. DefaultKeyMappings wraps
 * the makers as templates, which KeyboardSettings::TemplateFor looks up by type.
 */
#include "board/keyboard/KeyboardTemplates.h"

#include <string>

#include "board/keyboard/KeyboardEnterTile.h"
#include "board/keyboard/KeyboardHandler.h"
#include "board/keyboard/KeyboardHintTile.h"
#include "board/keyboard/KeyboardLayout.h"
#include "board/keyboard/KeyboardTile.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"

namespace board {

namespace {

using engine::Color;
using engine::Vector2;

constexpr float kLetterFontSize = 56.0f;
constexpr float kEnterFontSize = 48.0f;
constexpr float kCornerRadius = 18.0f;

// The key's object: a transparent hit area, a canvas group and the button that taps it.
engine::RectTransform& KeyRoot(const std::string& name, engine::Transform& parent, Vector2 size) {
    auto& rt = engine::MakeUiElement(name, parent, {0, 0}, size);
    auto& hit = rt.gameObject().AddComponent<engine::Image>();
    hit.setColor(Color(1, 1, 1, 0));
    rt.gameObject().AddComponent<engine::CanvasGroup>();
    rt.gameObject().AddComponent<engine::Button>();
    return rt;
}

engine::Image& KeyFace(const std::string& name, engine::RectTransform& root) {
    auto& rt = engine::StretchToParent(engine::MakeUiElement(name, root, {0, 0}, {0, 0}));
    auto& image = rt.gameObject().AddComponent<engine::Image>();
    image.setSprite(engine::ShapeSprites::RoundedRect(128, 128, kCornerRadius * 2));
    // Slicing keeps the corners in shape while the middle stretches, so one square sprite serves
    // letter keys and the wide enter key alike.
    image.setType(engine::Image::Type::Sliced);
    // Faces take no touches; those belong to the hit area on the root.
    image.setRaycastTarget(false);
    return image;
}

engine::Text& KeyLabel(engine::RectTransform& root, const std::string& text, float fontSize) {
    // Black is just a starting colour; the hint key, for one, replaces it in ApplyPalette.
    auto& label = engine::MakeLabel("Label", root, text, {0, 0}, {0, 0}, fontSize, Color::black());
    engine::StretchToParent(dynamic_cast<engine::RectTransform&>(label.transform()));
    return label;
}

void WireButton(engine::RectTransform& root, KeyboardTile& tile) {
    // The root must come from KeyRoot, which adds the button; the result is used without a null
    // test.
    auto* button = root.gameObject().GetComponent<engine::Button>();
    tile.button = button;
    // TileTapOnUI is virtual, so this one handler serves each kind of key.
    button->onClick.Add([&tile] { tile.TileTapOnUI(); }).Forget(); // the key's own button goes with it
}

// A side-width key with one face and a fixed glyph (delete, hint).
template <class Key>
Key& MakeGlyphKey(const std::string& name, engine::Transform& parent, const char* glyph) {
    // The width is the same constant that ComputeLetterSize subtracts for such a key. A wider key
    // here would push its row past the available width unless both change together.
    auto& root = KeyRoot(name, parent, {KeyboardMetrics::kOtherKeyWidth, KeyboardHandler::kKeyHeight});
    auto& tile = root.gameObject().AddComponent<Key>();
    tile.background = &KeyFace("Face", root);
    tile.label = &KeyLabel(root, glyph, kLetterFontSize);
    WireButton(root, tile);
    return tile;
}

} // namespace

KeyboardTextTile& MakeTextKey(engine::Transform& parent) {
    // 95 is a starting width, that of ten letters across 1040 pixels with gaps of 10. FitRow sets
    // the placement's width to the common letter size.
    auto& root = KeyRoot("TextKey", parent, {95, KeyboardHandler::kKeyHeight});
    auto& tile = root.gameObject().AddComponent<KeyboardTextTile>();
    // Each status gets a face object of its own, named after the enum's number and handed to the
    // key together with its status.
    for (auto status : {TileStatus::None, TileStatus::Wrong, TileStatus::Correct, TileStatus::WrongPlace}) {
        auto& face = KeyFace("Status" + std::to_string(static_cast<int>(status)), root);
        tile.tileStatusDetails.push_back(TileStatusDetails{status, &face.gameObject()});
    }
    tile.text = &KeyLabel(root, "", kLetterFontSize);
    WireButton(root, tile);
    return tile;
}

KeyboardEnterTile& MakeEnterKey(engine::Transform& parent) {
    // Default metrics give 1080 - 2 * 20 = 1040 pixels, the width FitRow also assigns to an enter
    // key under these metrics.
    KeyboardMetrics metrics;
    auto& root = KeyRoot("EnterKey", parent, {metrics.AvailableWidth(), KeyboardHandler::kEnterKeyHeight});
    auto& tile = root.gameObject().AddComponent<KeyboardEnterTile>();
    // Disabled and available differ in their face but share the key "enter". The label itself
    // starts empty.
    const std::pair<EnterTileStatus, const char*> states[] = {
        {EnterTileStatus::Disabled, "enter"},
        {EnterTileStatus::NotExistsWord, "not-in-word-list"},
        {EnterTileStatus::Available, "enter"},
    };
    for (const auto& [status, key] : states) {
        auto& face = KeyFace("Status" + std::to_string(static_cast<int>(status)), root);
        tile.tileStatusDetails.push_back(EnterTileStatusDetail{status, &face.gameObject(), key});
    }
    tile.label = &KeyLabel(root, "", kEnterFontSize);
    WireButton(root, tile);
    return tile;
}

KeyboardDeleteTile& MakeDeleteKey(engine::Transform& parent) {
    return MakeGlyphKey<KeyboardDeleteTile>("DeleteKey", parent, "\u232B");
}

// A small badge in the key's top right corner: the hint count, or the gem price of one hint.
engine::Text& HintKeyBadge(const std::string& name, engine::RectTransform& root, Color fill,
                           engine::GameObject*& panel) {
    auto& badge = engine::MakeUiElement(name, root, {-8, -8}, {76, 44});
    // The position is measured from the anchors, so they move to the top right corner first. The
    // position set next replaces the one given at creation. With a centred pivot, half the badge
    // is 38 by 22, so (-44, -26) leaves 6 pixels to the right and 4 above.
    badge.SetAnchors({1, 1}, {1, 1});
    badge.setAnchoredPosition({-44, -26});
    auto& image = badge.gameObject().AddComponent<engine::Image>();
    // A radius of 22 is half the height of 44, which rounds the ends completely.
    image.setSprite(engine::ShapeSprites::RoundedRect(76, 44, 22));
    image.setColor(fill);
    image.setRaycastTarget(false);
    auto& text = engine::MakeLabel("Text", badge, "", {0, 0}, {76, 44}, 30, Color::white());
    text.setRaycastTarget(false);
    panel = &badge.gameObject();
    // Both badges start hidden; RefreshDisplay shows one of them once the key has a purse.
    badge.gameObject().SetActive(false);
    return text;
}

KeyboardHintTile& MakeHintKey(engine::Transform& parent) {
    auto& tile = MakeGlyphKey<KeyboardHintTile>("HintKey", parent, "?");
    auto& root = dynamic_cast<engine::RectTransform&>(tile.transform());
    // One variable receives both panels in turn, so hintPanel has to be stored before the second
    // badge overwrites it.
    engine::GameObject* panel = nullptr;
    tile.hintAmountText = &HintKeyBadge("HintPanel", root, Color::FromBytes(0x6A, 0xAA, 0x64), panel);
    tile.hintPanel = panel;
    tile.oneHintPriceText = &HintKeyBadge("GemPanel", root, Color::FromBytes(0x4A, 0x7F, 0xD9), panel);
    tile.gemPanel = panel;
    auto& dim = engine::StretchToParent(engine::MakeUiElement("Disabled", root, {0, 0}, {0, 0}));
    auto& dimImage = dim.gameObject().AddComponent<engine::Image>();
    dimImage.setSprite(engine::ShapeSprites::RoundedRect(128, 128, kCornerRadius * 2));
    dimImage.setType(engine::Image::Type::Sliced);
    // The overlay starts fully transparent and is present from the beginning, so DisableHint only
    // has to fade it in.
    dimImage.setColor(Color(1, 1, 1, 0));
    dimImage.setRaycastTarget(false);
    tile.disabledImage = &dimImage;
    return tile;
}

std::vector<KeyboardTileSpriteMapping> DefaultKeyMappings() {
    // The order is free, since lookup goes by type. The written return type matters: without it
    // each lambda would return a key by value instead of a reference to the one in the scene. Type
    // None has no entry, so a row logs such a key and leaves it out.
    return {
        {KeyboardTileType::Text, [](engine::Transform& p) -> KeyboardTile& { return MakeTextKey(p); }},
        {KeyboardTileType::Enter, [](engine::Transform& p) -> KeyboardTile& { return MakeEnterKey(p); }},
        {KeyboardTileType::Delete, [](engine::Transform& p) -> KeyboardTile& { return MakeDeleteKey(p); }},
        {KeyboardTileType::Hint, [](engine::Transform& p) -> KeyboardTile& { return MakeHintKey(p); }},
    };
}

} // namespace board
