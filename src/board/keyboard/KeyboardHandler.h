#pragma once
// The on-screen keyboard of a level: built from the language's layout, fitted to a 1080-pixel
// reference width, its letter keys coloured with the best result known for each letter, and closed
// when the level ends. The level scene binds one per scene; BuildKeyboard (KeyboardBuilder.h) makes it
// visible.
#include <memory>
#include <optional>
#include <vector>

#include "board/BoardPorts.h"
#include "board/EnterTileStatus.h"
#include "board/IWordDictionary.h"
#include "board/keyboard/HintPurse.h"
#include "board/keyboard/KeyboardLayout.h"
#include "board/keyboard/KeyboardSettings.h"
#include "core/di/Inject.h"
#include "core/events/Event.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/ObjectRef.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/root/ContentFolder.h"
#include "level/TileDefinition.h"
#include "ui/theme/ThemeColorTable.h"
#include "ui/theme/ThemeService.h"

namespace engine {
class CanvasGroup;
class RectTransform;
class Transform;
} // namespace engine

namespace board {

class KeyboardRow;
class KeyboardTextTile;
class KeyboardTheme;
class KeyboardTile;
struct AnswerUpdateSignal;

class KeyboardHandler : public IKeyboardHandler {
public:
    // Keys are this tall, in reference pixels; the enter row is lower.
    static constexpr float kKeyHeight = 150.0f;
    static constexpr float kEnterKeyHeight = 110.0f;
    static constexpr float kRowGap = 16.0f;
    static constexpr float kBottomPadding = 24.0f;

    // Without bound settings the layout of the current language comes from content/keyboards (the
    // built-in English one without a content folder); the key templates are the game's own.
    using Inject =
        core::Deps<core::SignalBus, core::Optional<KeyboardSettings>, core::Optional<IWordDictionary>,
                   core::Optional<foundation::LocalizationService>, core::Optional<foundation::ContentFolder>,
                   core::Optional<ui::ThemeService>, core::Optional<ui::ThemeColorTable>,
                   core::Optional<IHintPurse>>;
    KeyboardHandler(std::shared_ptr<core::SignalBus> signalBus,
                    std::shared_ptr<KeyboardSettings> settings = nullptr,
                    std::shared_ptr<IWordDictionary> dictionary = nullptr,
                    std::shared_ptr<foundation::LocalizationService> localizationService = nullptr,
                    std::shared_ptr<foundation::ContentFolder> content = nullptr,
                    std::shared_ptr<ui::ThemeService> themeService = nullptr,
                    std::shared_ptr<ui::ThemeColorTable> colorTable = nullptr,
                    std::shared_ptr<IHintPurse> hintPurse = nullptr);
    ~KeyboardHandler() override;
    KeyboardHandler(const KeyboardHandler&) = delete;
    KeyboardHandler& operator=(const KeyboardHandler&) = delete;

    // Subscribes to AnswerUpdateSignal; both may run more than once.
    void Initialize();
    void Dispose();

    // Builds the rows and keys under `keyboardTilesParent` (its width should be the reference width) and
    // returns its height in reference pixels. Only the first call builds.
    float Build(engine::RectTransform& keyboardTilesParent);
    bool IsBuilt() const { return _built; }

    const KeyboardSettings& Settings() const { return *_settings; }
    const KeyboardMetrics& Metrics() const { return _metrics; }
    float LetterSize() const { return letterSize; }

    // Colours keys by the precedence rule; characters without a letter key are skipped.
    void UpdateTextTiles(const std::vector<level::TileDefinition>& characterDefinitions) override;
    // The last matching key's transform over the rows; null when none matches.
    engine::Transform* GetKeyboardTransform(const Tile& tile) const;
    KeyboardTile* GetTile(const Tile& tile) const;
    // Every key of every row; the type does not filter.
    std::vector<KeyboardTile*> GetAllTiles(KeyboardTileType tileType = KeyboardTileType::None) const;
    std::vector<KeyboardRow*> GetRows() const;
    // Every letter key, row by row.
    std::vector<KeyboardTextTile*> TextTiles() const;

    // Keys stay visible but take no touches for the rest of the level.
    void CloseKeyboard() override;
    bool IsInteractable() const { return _interactable; }
    void ActivateAllKeyboard(bool isActive);
    void ActivateSelectedKeyboardTile(const Tile& tile, bool isActive);
    // Sends KeyboardStateChangedSignal when the availability of a useful letter key changes.
    void KeyboardStateChanged();

    // The first letter key showing `letter` (any case); None without one.
    level::TileStatus KeyStatus(char16_t letter) const;
    // Disabled without an enter key.
    EnterTileStatus EnterStatus() const;
    // Press the key as a click would (nothing while closed or when the key is missing); false when
    // nothing was pressed.
    bool PressLetter(char16_t letter);
    bool PressDelete();
    bool PressEnter();

private:
    void OnAnswerUpdate(const AnswerUpdateSignal& signal);
    KeyboardTile& MakeTile(const KeyTemplate& tilePrefab, engine::Transform& parent);
    bool PressTile(KeyboardTile* tile);

    std::shared_ptr<core::SignalBus> _signalBus;
    std::shared_ptr<KeyboardSettings> _settings;
    std::shared_ptr<IWordDictionary> _dictionary;
    std::shared_ptr<foundation::LocalizationService> _localizationService;
    std::shared_ptr<IHintPurse> _hintPurse; // the hint key's, when bound
    std::unique_ptr<KeyboardTheme> _theme;
    core::Subscription _paletteChanged;

    KeyboardMetrics _metrics;
    float letterSize = 0;
    engine::ObjectRef<engine::CanvasGroup> _canvasGroup;
    std::vector<engine::ObjectRef<KeyboardRow>> _rows;
    std::vector<engine::ObjectRef<KeyboardTile>> _allTiles;
    std::optional<bool> _keyboardIsAvailable;
    bool _interactable = true;
    bool _built = false;
    core::Subscription _answerUpdate; // from Initialize until Dispose
};

} // namespace board
