// The keyboard on a canvas, tapped through the input system.
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "board/BoardSignals.h"
#include "board/IWordDictionary.h"
#include "board/keyboard/InputRecorder.h"
#include "board/keyboard/InputSignals.h"
#include "board/keyboard/KeyboardBuilder.h"
#include "board/keyboard/KeyboardEnterTile.h"
#include "board/keyboard/KeyboardHandler.h"
#include "board/keyboard/KeyboardRow.h"
#include "board/keyboard/KeyboardTile.h"
#include "core/di/DiContainer.h"
#include "engine/input/Input.h"
#include "engine/input/InputSceneFixture.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/widgets/InputField.h"

namespace board {
namespace {

using engine::input::SyntheticInput;
using level::TileDefinition;
using level::TileStatus;

class Words : public IWordDictionary {
public:
    bool IsWord(std::u16string_view word) const override { return word == u"CRANE"; }
};

// Lower-case key values on purpose: keys deliver upper case whatever the layout says.
constexpr const char* kLayout = R"({"localeCode":"en","keyboardSetup":{"rowDetails":[
  {"tileDetails":[{"tileType":1,"value":"c"},{"tileType":1,"value":"r"},{"tileType":1,"value":"a"},
                  {"tileType":1,"value":"n"},{"tileType":1,"value":"e"},{"tileType":1,"value":"k"}]},
  {"tileDetails":[{"tileType":3,"value":""},{"tileType":1,"value":"s"},{"tileType":2,"value":""}]},
  {"tileDetails":[{"tileType":4,"value":""}]}]}})";

// Builds a real keyboard from a container and lets the tests drive it with taps, typed text or
// answer signals. Input runs from a key through KeyboardHandler to InputRecorder, whose current
// row the tests read. Results run the other way: Answer fires a signal and the keys change their
// state. Enter presses and availability changes are collected from the bus in the order they
// arrive. Build, or BuildTestLayout, must run before the other helpers, since they use the
// keyboard it resolves.
class KeyboardSceneTest : public testsupport::InputSceneFixture {
protected:
    // A null settings pointer leaves KeyboardSettings unbound, and the tests that do this get the
    // built-in English layout. Signals are declared first, then subscribed to, and the bindings
    // are in place before anything is resolved.
    void Build(std::shared_ptr<KeyboardSettings> settings) {
        testsupport::DeclareKeyboardInputSignals(*bus);
        bus->DeclareSignal<AnswerUpdateSignal>().OptionalSubscriber();
        bus->DeclareSignal<KeyboardStateChangedSignal>().OptionalSubscriber();
        bus->Subscribe<EnterButtonClickSignal>(
               [this](const EnterButtonClickSignal& s) { enters.push_back(s.tileStatus); })
            .Forget();
        bus->Subscribe<KeyboardStateChangedSignal>(
               [this](const KeyboardStateChangedSignal& s) { availability.push_back(s.IsAvailable); })
            .Forget();
        container->Bind<core::SignalBus>().FromInstance(bus);
        container->Bind<IWordDictionary>().FromInstance(std::make_shared<Words>());
        if (settings) container->Bind<KeyboardSettings>().FromInstance(settings);
        container->Bind<InputRecorder>().AsSingle();
        container->Bind<KeyboardHandler>().AsSingle();
        recorder = container->Resolve<InputRecorder>();
        recorder->Initialize();
        // With a row length of 5, "cran" is a short row and "crane" a full one, which the enter
        // key tests rely on.
        recorder->SetInitialLetterCount(5);

        auto& canvas = MakeCanvas("Canvas");
        auto& area = MakeRect(canvas, "KeyboardArea", {0, 0, 1080, 700});
        keyboardRoot = &BuildKeyboard(area.transform(), *container);
        // The handler is bound as a single instance, so this is the same one the built keys belong
        // to, and GetTile can find them.
        keyboard = container->Resolve<KeyboardHandler>();
        RunFrames(2);
    }
    void BuildTestLayout() {
        Build(std::make_shared<KeyboardSettings>(
            KeyboardSettings::FromJson(core::ParseJson(kLayout).value.value())));
    }

    // Callers pass the value as the layout spells it: lower case for the test layout, upper case
    // for the English one. Keys without a letter are looked up with an empty value.
    engine::GameObject& Key(KeyboardTileType type, const std::string& value = "") {
        auto* tile = keyboard->GetTile(Tile{type, value});
        EXPECT_NE(tile, nullptr) << value;
        return tile->gameObject();
    }
    void TapLetters(const std::string& letters) {
        for (char c : letters)
            TapObject(Key(KeyboardTileType::Text, std::string(1, c)));
    }
    // The value must name a letter key of the current layout, because the cast result is used
    // without a check.
    KeyboardTextTile& TextKey(const std::string& value) {
        return *dynamic_cast<KeyboardTextTile*>(keyboard->GetTile(Tile{KeyboardTileType::Text, value}));
    }
    KeyboardEnterTile& EnterKey() {
        return *dynamic_cast<KeyboardEnterTile*>(keyboard->GetTile(Tile{KeyboardTileType::Enter, ""}));
    }
    // Tests read the key states right after this call with no frame in between, so they rely on
    // the bus delivering the signal at once.
    void Answer(std::vector<TileDefinition> definitions) {
        bus->Fire(AnswerUpdateSignal{std::move(definitions), true, false, 0});
    }

    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<core::DiContainer> container = core::DiContainer::Create();
    std::shared_ptr<InputRecorder> recorder;
    std::shared_ptr<KeyboardHandler> keyboard;
    engine::RectTransform* keyboardRoot = nullptr;
    // One entry per enter signal, holding the state the key had when pressed, so a press on a
    // disabled key is recorded too.
    std::vector<EnterTileStatus> enters;
    std::vector<bool> availability;
};

TEST_F(KeyboardSceneTest, TappedKeysTypeUpperCaseLettersAndDeleteTakesTheLast) {
    BuildTestLayout();
    TapLetters("crane");
    EXPECT_EQ(recorder->CurrentInput(), u"CRANE");
    TapObject(Key(KeyboardTileType::Delete));
    EXPECT_EQ(recorder->CurrentInput(), u"CRAN");
    // The hint key is laid out and takes taps without typing anything.
    TapObject(Key(KeyboardTileType::Hint));
    EXPECT_EQ(recorder->CurrentInput(), u"CRAN");
}

TEST_F(KeyboardSceneTest, TheEnterKeyFollowsTheRowAndSendsItsStateOnEveryTap) {
    BuildTestLayout();
    auto& enter = EnterKey();
    TapLetters("cran");
    EXPECT_EQ(enter.CurrentStatus(), EnterTileStatus::Disabled);
    // The key was already Disabled on the empty row, and four letters keep it so. A pop comes with
    // a change of state, not with every typed letter.
    EXPECT_EQ(enter.PopCount(), 0);
    TapObject(Key(KeyboardTileType::Enter));
    EXPECT_EQ(enters, (std::vector<EnterTileStatus>{EnterTileStatus::Disabled}));

    TapLetters("e");
    EXPECT_EQ(enter.CurrentStatus(), EnterTileStatus::Available);
    EXPECT_EQ(enter.PopCount(), 1);
    // Dropping from five letters to four is a change as well, so going back to Disabled also pops.
    TapObject(Key(KeyboardTileType::Delete));
    EXPECT_EQ(enter.CurrentStatus(), EnterTileStatus::Disabled);
    EXPECT_EQ(enter.PopCount(), 2);

    TapLetters("k");
    EXPECT_EQ(enter.CurrentStatus(), EnterTileStatus::NotExistsWord);
    TapObject(Key(KeyboardTileType::Enter));
    EXPECT_EQ(enters.back(), EnterTileStatus::NotExistsWord);
    // Enter on an unknown word reports its state but leaves the row as it was, so the player can
    // correct it.
    EXPECT_EQ(recorder->CurrentInput(), u"CRANK");

    TapObject(Key(KeyboardTileType::Delete));
    TapLetters("e");
    TapObject(Key(KeyboardTileType::Enter));
    EXPECT_EQ(enters.back(), EnterTileStatus::Available);
    // An accepted word empties the recorder, and the empty row turns enter back to Disabled
    // without another key press.
    EXPECT_TRUE(recorder->CurrentInput().empty());
    EXPECT_EQ(enter.CurrentStatus(), EnterTileStatus::Disabled);
    // The pop settles at the resting scale.
    RunSeconds(0.5);
    EXPECT_FLOAT_EQ(enter.transform().localScale().x, 1.0f);
}

TEST_F(KeyboardSceneTest, KeysTakeTheBestResultKnownAndShowItsLook) {
    BuildTestLayout();
    // The same letter twice in one guess, first Wrong then WrongPlace; lower-case values match.
    Answer({{u'A', TileStatus::Wrong, 0}, {u'A', TileStatus::WrongPlace, 3}, {u'C', TileStatus::Correct, 1}});
    EXPECT_EQ(TextKey("a").CurrentStatus(), TileStatus::WrongPlace);
    EXPECT_EQ(TextKey("c").CurrentStatus(), TileStatus::Correct);
    // Two lower results arrive for keys that already know better: A keeps WrongPlace over Wrong,
    // and C keeps Correct over WrongPlace. Z has no key in this layout and must simply be passed
    // over.
    Answer({{u'A', TileStatus::Wrong, 0}, {u'C', TileStatus::WrongPlace, 1}, {u'Z', TileStatus::Wrong, 2}});
    EXPECT_EQ(TextKey("a").CurrentStatus(), TileStatus::WrongPlace);
    EXPECT_EQ(TextKey("c").CurrentStatus(), TileStatus::Correct);
    Answer({{u'A', TileStatus::Correct, 0}});
    // The handler is asked in lower case for a letter that was answered in upper case, so the
    // lookup must not depend on case.
    EXPECT_EQ(keyboard->KeyStatus(u'a'), TileStatus::Correct);
    // Exactly the look of the key's state is shown.
    for (const auto& d : TextKey("a").tileStatusDetails)
        EXPECT_EQ(d.image->activeSelf(), d.status == TileStatus::Correct) << static_cast<int>(d.status);
    // A lower-case definition colours too.
    Answer({{u'n', TileStatus::Wrong, 0}});
    EXPECT_EQ(TextKey("n").CurrentStatus(), TileStatus::Wrong);
}

// The keyboard counts as available while some letter key is still untried or WrongPlace. Wrong and
// Correct keys do not count.
TEST_F(KeyboardSceneTest, AvailabilityIsAnnouncedAtTheFirstChangeAndWhenItFlips) {
    BuildTestLayout();
    Answer({{u'C', TileStatus::Wrong, 0}});
    EXPECT_EQ(availability, (std::vector<bool>{true}));
    // The state is still available, so nothing new is sent: the signal marks a flip, not each
    // answer.
    Answer({{u'R', TileStatus::WrongPlace, 0}, {u'A', TileStatus::Wrong, 1}});
    EXPECT_EQ(availability, (std::vector<bool>{true}));
    // Now N is Correct and C, A, E, K and S are Wrong, which leaves R, known as WrongPlace, to
    // keep the keyboard available.
    Answer({{u'A', TileStatus::Wrong, 0},
            {u'N', TileStatus::Correct, 1},
            {u'E', TileStatus::Wrong, 2},
            {u'K', TileStatus::Wrong, 3},
            {u'S', TileStatus::Wrong, 4}});
    EXPECT_EQ(availability, (std::vector<bool>{true}));
    // R was the last useful key.
    Answer({{u'R', TileStatus::Correct, 0}});
    EXPECT_EQ(availability, (std::vector<bool>{true, false}));
}

TEST_F(KeyboardSceneTest, AClosedKeyboardTakesNoTaps) {
    BuildTestLayout();
    TapLetters("c");
    keyboard->CloseKeyboard();
    const auto frames = SyntheticInput::TapObject(Key(KeyboardTileType::Text, "r"));
    // The tap may report no frames to wait for, and two are run in that case, so a press that did
    // get through would still have time to reach the recorder.
    RunFrames(frames > 0 ? frames : 2);
    TapObject(Key(KeyboardTileType::Enter));
    EXPECT_EQ(recorder->CurrentInput(), u"C");
    EXPECT_TRUE(enters.empty());
    // A has a key in this layout, so the refusal comes from the closed keyboard and not from a
    // missing letter.
    EXPECT_FALSE(keyboard->PressLetter(u'A'));
}

TEST_F(KeyboardSceneTest, TheEnglishLayoutIsFittedToTheReferenceWidth) {
    Build(nullptr);
    // This is about 94.57, the width the hint and delete row leaves for its seven letters.
    const float letter = (1040.0f - 2 * 159.0f - 60.0f) / 7.0f;
    EXPECT_NEAR(keyboard->LetterSize(), letter, 1e-3);
    const auto q = SyntheticInput::ScreenCenterOf(Key(KeyboardTileType::Text, "Q"));
    const auto p = SyntheticInput::ScreenCenterOf(Key(KeyboardTileType::Text, "P"));
    const auto w = SyntheticInput::ScreenCenterOf(Key(KeyboardTileType::Text, "W"));
    ASSERT_TRUE(q && p && w);
    // The canvas is 1080 wide with its middle at 540, so the centres of the two outer keys of a
    // centred row add up to 1080.
    EXPECT_NEAR(q->x + p->x, 1080.0f, 0.5f);
    EXPECT_NEAR(w->x - q->x, letter + 10.0f, 0.5f);
    const auto enter = SyntheticInput::ScreenCenterOf(Key(KeyboardTileType::Enter));
    ASSERT_TRUE(enter);
    EXPECT_NEAR(enter->x, 540.0f, 0.5f);
    // Screen y grows upwards, so a smaller y puts enter below the top row.
    EXPECT_LT(enter->y, q->y);
    // Every key fits inside the keyboard, which fits its area.
    EXPECT_LE(keyboardRoot->sizeDelta().y, 700.0f);
    EXPECT_EQ(keyboard->GetRows().size(), 4u);
    EXPECT_EQ(keyboard->TextTiles().size(), 26u);
    // Typing through the handler reaches the same keys.
    EXPECT_TRUE(keyboard->PressLetter(u'q'));
    EXPECT_EQ(recorder->CurrentInput(), u"Q");
}

TEST_F(KeyboardSceneTest, TheComputersKeysTypeThroughTheOnScreenKeys) {
    BuildTestLayout();
    // The counter shows whether the keyboard took a key press. Comparing it before and after tells
    // a press that was used from one that was ignored, which the recorder alone cannot show.
    const auto uses = engine::input::Input::keyboardUseCount();
    TypeText("cran");
    EXPECT_EQ(recorder->CurrentInput(), u"CRAN") << "letters arrive upper case, as the keys send them";
    PressKey(engine::input::KeyCode::Return);
    EXPECT_EQ(enters, (std::vector<EnterTileStatus>{EnterTileStatus::Disabled})) << "the key's own state";
    PressKey(engine::input::KeyCode::E); // a letter key types its letter too
    EXPECT_EQ(recorder->CurrentInput(), u"CRANE");
    PressKey(engine::input::KeyCode::Backspace);
    EXPECT_EQ(recorder->CurrentInput(), u"CRAN");
    TypeText("E");
    PressKey(engine::input::KeyCode::KeypadEnter);
    EXPECT_EQ(enters.back(), EnterTileStatus::Available);
    EXPECT_TRUE(recorder->CurrentInput().empty());
    EXPECT_GT(engine::input::Input::keyboardUseCount(), uses);

    // The layout decides which letters exist: Q has no key here, and nothing takes it.
    const auto before = engine::input::Input::keyboardUseCount();
    // The row is empty at this point, so a Q that slipped through would be visible, and the
    // unchanged counter shows that Escape was left alone too.
    TypeText("q");
    PressKey(engine::input::KeyCode::Escape);
    EXPECT_TRUE(recorder->CurrentInput().empty());
    EXPECT_EQ(engine::input::Input::keyboardUseCount(), before);

    // Closed at the end of a level: the keys take nothing, whoever presses them.
    keyboard->CloseKeyboard();
    // C does have a key here, unlike Q above, so only the closing explains why it is neither typed
    // nor counted as used.
    TypeText("c");
    EXPECT_TRUE(recorder->CurrentInput().empty());
    EXPECT_EQ(engine::input::Input::keyboardUseCount(), before);
}

TEST_F(KeyboardSceneTest, ALetterOfAnotherLanguageTypesOnThatLanguagesKeyboard) {
    Build(KeyboardSettings::ForLocale(PELLUM_CONTENT_DIR, "de"));
    // In this narrow string the first letter takes more than one byte in UTF-8, so the input must
    // be decoded before it is matched to a key. The escape reads exactly four hex digits, so the
    // "be" after it stays text.
    TypeText("\u00fcber"); // as the platform types it on a German keyboard
    EXPECT_EQ(recorder->CurrentInput(), u"\u00DCBER");
}

TEST_F(KeyboardSceneTest, AFocusedTextFieldKeepsTheComputersKeysToItself) {
    BuildTestLayout();
    auto& canvas = MakeCanvas("Popup", 5);
    auto& fieldObject = MakeImage(canvas, "Name", {100, 1500, 600, 120});
    auto& field = fieldObject.AddComponent<engine::InputField>();
    TapObject(fieldObject);
    // The test stops here without focus, because the typed letters would then go to the keyboard
    // and the later checks would mean nothing.
    ASSERT_TRUE(field.isFocused());
    TypeText("crane");
    // The letters of "crane" all have keys in the test layout, so the empty recorder is due to the
    // focus. The field also keeps them in lower case, unlike the keys.
    EXPECT_EQ(field.text(), "crane");
    EXPECT_TRUE(recorder->CurrentInput().empty());
}

TEST_F(KeyboardSceneTest, LetterKeysAreNamedAfterTheirLetter) {
    Build(nullptr);
    for (const char* letter : {"Q", "A", "M"}) {
        auto& key = Key(KeyboardTileType::Text, letter);
        EXPECT_EQ(key.name(), letter);
        // Searching backwards from position 0 can match only at the very start, so this tests for
        // a prefix and lets a row name carry a suffix.
        EXPECT_EQ(key.transform().parent()->gameObject().name().rfind("KeyboardRow", 0), 0u);
    }
    EXPECT_EQ(Key(KeyboardTileType::Enter).name(), "EnterKey");
    EXPECT_EQ(Key(KeyboardTileType::Delete).name(), "DeleteKey");
}

} // namespace
} // namespace board
