#pragma once
// The enter key: its state follows the typed row (too short, not a word, ready) and a tap sends that
// state, in every state. Each state has its own look and label (a key of the "UI" table).
#include <memory>
#include <string>
#include <vector>

#include "board/EnterTileStatus.h"
#include "board/keyboard/KeyboardTile.h"
#include "engine/math/Vector.h"

namespace foundation {
class LocalizationService;
}

namespace board {

class IWordDictionary;
struct CurrentRowTextChanged;

struct EnterTileStatusDetail {
    EnterTileStatus status = EnterTileStatus::Disabled;
    engine::ObjectRef<engine::GameObject> image;
    std::string text; // label key, table "UI"
};

class KeyboardEnterTile : public KeyboardTile {
public:
    static constexpr float kPopScale = 1.2f;
    static constexpr float kPopSeconds = 0.25f;
    static constexpr const char* LabelTable = "UI";

    // Set by the template.
    std::vector<EnterTileStatusDetail> tileStatusDetails;
    engine::ObjectRef<engine::Text> label;

    // Subscribes to CurrentRowTextChanged until the key is destroyed. Without a dictionary every full
    // row counts as a word; without a localization service the label shows its key.
    void Construct(std::shared_ptr<core::SignalBus> signalBus, std::shared_ptr<IWordDictionary> wordService,
                   std::shared_ptr<foundation::LocalizationService> localizationService);

    EnterTileStatus CurrentStatus() const { return currentStatus; }

    void UpdateUI() override;
    // Sends EnterButtonClickSignal with the current state.
    void TileTapOnUI() override;
    void ApplyPalette(const KeyboardPalette& palette) override;

    // Shows the state's look and label (the label also when the state stays); pops on a change.
    void UpdateStatus(EnterTileStatus status);
    // Stores the state (popping on a change) without touching look or label.
    void SetStatus(EnterTileStatus status);
    void InputChanged(const CurrentRowTextChanged& signal);

    // Shorter than the word: Disabled; else Available for a dictionary word, NotExistsWord otherwise.
    static EnterTileStatus StatusFor(const std::u16string& text, std::int32_t letterCount,
                                     const IWordDictionary* dictionary);

    int PopCount() const { return popCount_; }

protected:
    void OnDestroy() override;

private:
    void DoChangeStatusTween();
    std::string LabelText(const std::string& key) const;

    EnterTileStatus currentStatus = EnterTileStatus::Disabled;
    engine::Vector3 restingScale_{1, 1, 1};
    std::shared_ptr<IWordDictionary> wordService_;
    std::shared_ptr<foundation::LocalizationService> localizationService_;
    std::shared_ptr<const KeyboardPalette> palette_;
    core::Subscription rowTextChanged_; // from Construct until destroyed
    int popCount_ = 0;
};

// The delete key: sends DeleteButtonClickSignal.
class KeyboardDeleteTile : public KeyboardTile {
public:
    engine::ObjectRef<engine::Image> background;
    engine::ObjectRef<engine::Text> label;

    void UpdateUI() override {}
    void TileTapOnUI() override;
    void ApplyPalette(const KeyboardPalette& palette) override;
};

} // namespace board
