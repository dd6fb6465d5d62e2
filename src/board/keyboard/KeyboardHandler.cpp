/*
 * Builds the keyboard's rows and keys from the settings, then serves as the one place to find,
 * press, recolour and update them. Build makes each row, whose keys come back through MakeTile to
 * be wired and coloured, fits the row's widths and finally records the keys in _allTiles. Lookups
 * by letter or kind and the Press methods read that record, so they find nothing before Build; the
 * others walk the rows. Once Initialize has subscribed, each level answer passes its tile
 * definitions on to the rows.
 */
#include "board/keyboard/KeyboardHandler.h"
#include "board/keyboard/KeyboardHintTile.h"

#include "board/BoardSignals.h"
#include "board/IWordDictionary.h"
#include "board/keyboard/KeyboardEnterTile.h"
#include "board/keyboard/KeyboardRow.h"
#include "board/keyboard/KeyboardTemplates.h"
#include "board/keyboard/KeyboardTheme.h"
#include "board/keyboard/KeyboardTile.h"
#include "core/log/Log.h"
#include "core/text/Utf16.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/root/ContentFolder.h"

namespace board {

KeyboardHandler::KeyboardHandler(std::shared_ptr<core::SignalBus> signalBus,
                                 std::shared_ptr<KeyboardSettings> settings,
                                 std::shared_ptr<IWordDictionary> dictionary,
                                 std::shared_ptr<foundation::LocalizationService> localizationService,
                                 std::shared_ptr<foundation::ContentFolder> content,
                                 std::shared_ptr<ui::ThemeService> themeService,
                                 std::shared_ptr<ui::ThemeColorTable> colorTable,
                                 std::shared_ptr<IHintPurse> hintPurse)
    : _signalBus(std::move(signalBus)), _settings(std::move(settings)), _dictionary(std::move(dictionary)),
      _localizationService(std::move(localizationService)), _hintPurse(std::move(hintPurse)) {
    // Settings from the container win. Otherwise they are loaded from the content folder for the
    // current locale, with "en" when there is no localization service or its code is empty, and
    // without a content folder the built-in English ones serve.
    if (!_settings) {
        const std::string locale =
            _localizationService ? _localizationService->CurrentLocaleCode() : std::string();
        if (content)
            _settings = KeyboardSettings::ForLocale(content->path, locale.empty() ? "en" : locale);
        else
            _settings = std::make_shared<KeyboardSettings>(KeyboardSettings::BuiltInEnglish());
    }
    // This writes into the shared settings object, so other holders of it see the default mappings
    // too.
    if (_settings->mappings.empty()) _settings->mappings = DefaultKeyMappings();
    // The content folder is moved away here, so the settings have to be read from it before this
    // point.
    _theme =
        std::make_unique<KeyboardTheme>(std::move(themeService), std::move(colorTable), std::move(content));
    // The theme resolves its first palette while it is constructed, before this listener exists.
    // Only later changes arrive here, and they reach the keys that exist at that moment.
    _paletteChanged = _theme->OnPaletteChanged.Add([this](const KeyboardPalette& palette) {
        for (auto* key : GetAllTiles())
            key->ApplyPalette(palette);
    });
}

KeyboardHandler::~KeyboardHandler() = default;

void KeyboardHandler::Initialize() {
    // Guards against a second subscription; after Dispose a new call subscribes again.
    if (!_answerUpdate)
        _answerUpdate = _signalBus->Subscribe<AnswerUpdateSignal>(this, &KeyboardHandler::OnAnswerUpdate);
}

void KeyboardHandler::Dispose() {
    _answerUpdate.Reset();
}

KeyboardTile& KeyboardHandler::MakeTile(const KeyTemplate& tilePrefab, engine::Transform& parent) {
    auto& tile = tilePrefab(parent);
    tile.Construct(_signalBus, this);
    if (auto* enter = dynamic_cast<KeyboardEnterTile*>(&tile))
        enter->Construct(_signalBus, _dictionary, _localizationService);
    // Without a purse the hint key gets only the common Construct above.
    if (auto* hint = dynamic_cast<KeyboardHintTile*>(&tile); hint && _hintPurse) hint->Construct(_hintPurse);
    // A new key has missed any earlier palette change, so it takes the current colours here.
    tile.ApplyPalette(_theme->Palette());
    return tile;
}

float KeyboardHandler::Build(engine::RectTransform& keyboardTilesParent) {
    // Rows are made only once. A repeated call answers with the parent's own height, which equals
    // the built height only if the caller has stored it there, as BuildKeyboard does.
    if (_built) return keyboardTilesParent.sizeDelta().y;
    _built = true;
    auto* group = keyboardTilesParent.gameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = &keyboardTilesParent.gameObject().AddComponent<engine::CanvasGroup>();
    _canvasGroup = group;
    // CloseKeyboard may have run before there was a group to switch off, so its effect is applied
    // now.
    if (!_interactable) {
        group->setInteractable(false);
        group->setBlocksRaycasts(false);
    }

    const auto& setup = _settings->keyboardSetup;
    letterSize = ComputeLetterSize(setup, _metrics);
    KeyboardTileFactory factory = [this](const KeyTemplate& prefab,
                                         engine::Transform& parent) -> KeyboardTile& {
        return MakeTile(prefab, parent);
    };

    // Rows top first, from the parent's top edge down.
    float y = 0;
    for (std::size_t r = 0; r < setup.rowDetails.size(); ++r) {
        const auto& rowSetup = setup.rowDetails[r];
        // Starts false for an empty row, which therefore gets the normal key height; only a row
        // made up entirely of enter keys gets the other one.
        bool enterOnly = !rowSetup.tileDetails.empty();
        for (const auto& t : rowSetup.tileDetails)
            if (t.tileType != KeyboardTileType::Enter) enterOnly = false;
        const float height = enterOnly ? kEnterKeyHeight : kKeyHeight;
        if (r > 0) y += kRowGap;
        // The position is the row's centre, measured down from the top edge. With sample heights
        // of 100 and 80 and a gap of 10, the first centre is at -50 and the second at -(110 + 40)
        // = -150.
        auto& rowRect = engine::MakeUiElement("KeyboardRow" + std::to_string(r), keyboardTilesParent,
                                              {0, -(y + height * 0.5f)}, {_metrics.AvailableWidth(), height});
        rowRect.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
        y += height;
        auto& row = rowRect.gameObject().AddComponent<KeyboardRow>();
        row.Construct(_settings.get(), factory);
        row.GenerateTiles(rowSetup.tileDetails);
        _rows.emplace_back(&row);

        // Fit the row horizontally; heights follow the row.
        auto keys = row.GetKeyboardTiles();
        std::vector<KeyPlacement> placements;
        // A key without a RectTransform still gets a placement, with zeros, so that index i means
        // the same key in both lists when the fitted values are written back.
        for (auto* key : keys) {
            auto* rt = dynamic_cast<engine::RectTransform*>(&key->transform());
            placements.push_back(KeyPlacement{key->CurrentValue().tileType,
                                              rt ? rt->anchoredPosition().x : 0.0f,
                                              rt ? rt->sizeDelta().x : 0.0f});
        }
        FitRow(placements, letterSize, _metrics);
        for (std::size_t i = 0; i < keys.size(); ++i) {
            auto* rt = dynamic_cast<engine::RectTransform*>(&keys[i]->transform());
            if (!rt) continue;
            rt->setAnchoredPosition({placements[i].x, 0});
            rt->setSizeDelta({placements[i].width, height});
        }
    }
    y += kBottomPadding;

    // Recorded after the last row is built. The references are checked on each use, so a key that
    // is gone is skipped.
    for (auto* key : GetAllTiles())
        _allTiles.emplace_back(key);
    return y;
}

// Each row receives the whole list, since a letter's key may sit in any row.
void KeyboardHandler::UpdateTextTiles(const std::vector<level::TileDefinition>& characterDefinitions) {
    for (auto* row : GetRows())
        row->UpdateTextTiles(characterDefinitions);
}

engine::Transform* KeyboardHandler::GetKeyboardTransform(const Tile& tile) const {
    // The search runs on after a match, so with several equal keys the last one counts, whereas
    // GetTile stops at the first row that has one.
    engine::Transform* found = nullptr;
    for (auto* row : GetRows())
        for (auto* key : row->GetKeyboardTiles())
            if (key->CurrentValue() == tile) found = &key->transform();
    return found;
}

KeyboardTile* KeyboardHandler::GetTile(const Tile& tile) const {
    for (auto* row : GetRows())
        if (auto* key = row->GetTile(tile)) return key;
    return nullptr;
}

std::vector<KeyboardTile*> KeyboardHandler::GetAllTiles(KeyboardTileType) const {
    std::vector<KeyboardTile*> out;
    for (auto* row : GetRows())
        for (auto* key : row->GetKeyboardTiles())
            out.push_back(key);
    return out;
}

std::vector<KeyboardTextTile*> KeyboardHandler::TextTiles() const {
    std::vector<KeyboardTextTile*> out;
    for (const auto& ref : _allTiles)
        if (auto* key = dynamic_cast<KeyboardTextTile*>(ref.Get())) out.push_back(key);
    return out;
}

std::vector<KeyboardRow*> KeyboardHandler::GetRows() const {
    std::vector<KeyboardRow*> out;
    for (const auto& ref : _rows)
        if (auto* row = ref.Get()) out.push_back(row);
    return out;
}

void KeyboardHandler::CloseKeyboard() {
    // The flag stops presses made through PressTile, and the group stops input on the canvas.
    // Colours and letter states still reach the keys of a closed keyboard.
    _interactable = false;
    if (auto* group = _canvasGroup.Get()) {
        group->setInteractable(false);
        group->setBlocksRaycasts(false);
    }
}

void KeyboardHandler::ActivateAllKeyboard(bool isActive) {
    for (auto* key : GetAllTiles())
        key->ActivateTile(isActive);
}

void KeyboardHandler::ActivateSelectedKeyboardTile(const Tile& tile, bool isActive) {
    for (auto* row : GetRows())
        row->ActivateSelectedKeyboardTile(tile, isActive);
}

void KeyboardHandler::KeyboardStateChanged() {
    // One letter key that is still None or WrongPlace is enough to make the keyboard available;
    // with no letter keys recorded the result is false.
    bool available = false;
    for (const auto& ref : _allTiles) {
        auto* key = dynamic_cast<KeyboardTextTile*>(ref.Get());
        if (key &&
            (key->CurrentStatus() == TileStatus::None || key->CurrentStatus() == TileStatus::WrongPlace)) {
            available = true;
            break;
        }
    }
    // The stored value is empty until the first call, so that call signals whatever the result is.
    // Later calls signal only when it flips.
    if (_keyboardIsAvailable && *_keyboardIsAvailable == available) return;
    // Stored before the signal goes out, so a listener that leads back here with the same result
    // stops at the check above.
    _keyboardIsAvailable = available;
    core::Log::InfoF("KeyboardStateChangedSignal: {}", available ? "True" : "False");
    _signalBus->TryFire(KeyboardStateChangedSignal{available});
}

TileStatus KeyboardHandler::KeyStatus(char16_t letter) const {
    // Keys are compared by their upper-case letter, so 'a' and 'A' find the same key. An unknown
    // letter reads as None, just like an unused key.
    const char16_t upper = core::ToUpperInvariant(letter);
    for (const auto& ref : _allTiles)
        if (auto* key = dynamic_cast<KeyboardTextTile*>(ref.Get()); key && key->Letter() == upper)
            return key->CurrentStatus();
    return TileStatus::None;
}

EnterTileStatus KeyboardHandler::EnterStatus() const {
    for (const auto& ref : _allTiles)
        if (auto* enter = dynamic_cast<KeyboardEnterTile*>(ref.Get())) return enter->CurrentStatus();
    // Also the answer before Build, when no key is recorded yet.
    return EnterTileStatus::Disabled;
}

bool KeyboardHandler::PressTile(KeyboardTile* tile) {
    if (!tile || !_interactable) return false;
    auto* button = tile->button.Get();
    if (!button) return false;
    // A press counts only if the button really raises onClick, so a button that ignores it yields
    // false. The listener refers to this local variable, and `listening` holds the subscription
    // just for the length of this call.
    bool pressed = false;
    const auto listening = button->onClick.Add([&pressed] { pressed = true; });
    button->Press();
    return pressed;
}

bool KeyboardHandler::PressLetter(char16_t letter) {
    const char16_t upper = core::ToUpperInvariant(letter);
    // The first key with the letter decides: if its press is refused, the search does not go on to
    // another one.
    for (const auto& ref : _allTiles)
        if (auto* key = dynamic_cast<KeyboardTextTile*>(ref.Get()); key && key->Letter() == upper)
            return PressTile(key);
    return false;
}

bool KeyboardHandler::PressDelete() {
    for (const auto& ref : _allTiles)
        if (auto* key = dynamic_cast<KeyboardDeleteTile*>(ref.Get())) return PressTile(key);
    return false;
}

bool KeyboardHandler::PressEnter() {
    for (const auto& ref : _allTiles)
        if (auto* key = dynamic_cast<KeyboardEnterTile*>(ref.Get())) return PressTile(key);
    return false;
}

void KeyboardHandler::OnAnswerUpdate(const AnswerUpdateSignal& signal) {
    UpdateTextTiles(signal.TileDefinitions);
}

} // namespace board
