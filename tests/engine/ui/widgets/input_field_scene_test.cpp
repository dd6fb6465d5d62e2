/*
 * Checks how an InputField takes focus, edits text and reports it. The fixture wires a label, a
 * placeholder and four event handlers to one field; the handlers write to a shared log with a
 * prefix per event, so a test can compare both the order and the text of the events. Typed text
 * and keys go in through the input queue and change the field only while it has focus, gained by a
 * tap or by ActivateInputField. Tests that look at a later step clear the log first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/input/EventSystem.h"
#include "engine/input/InputEvents.h"
#include "engine/input/InputSceneFixture.h"
#include "engine/text/Text.h"
#include "engine/ui/Image.h"
#include "engine/ui/widgets/InputField.h"

using engine::GameObject;
using engine::InputField;
using engine::Text;
using engine::input::InputEvents;
using engine::input::KeyCode;

namespace {

class InputFieldTest : public testsupport::InputSceneFixture {
protected:
    InputFieldTest() {
        auto& canvas = MakeCanvas("canvas");
        fieldObject = &MakeImage(canvas, "field", {100, 100, 600, 100});
        label = &MakeRect(*fieldObject, "label", {110, 110, 580, 80}).AddComponent<Text>();
        placeholder = &MakeRect(*fieldObject, "placeholder", {110, 110, 580, 80}).AddComponent<Text>();
        placeholder->setText("Enter a name");
        field = &fieldObject->AddComponent<InputField>();
        // The field copies its text into this label, masked for passwords, and hides the
        // placeholder once there is text.
        field->setTextComponent(label);
        field->setPlaceholder(placeholder);
        field->onValueChanged.Add([this](std::string t) { log.push_back("value:" + t); }).Forget();
        field->onEndEdit.Add([this](std::string t) { log.push_back("end:" + t); }).Forget();
        field->onSubmit.Add([this](std::string t) { log.push_back("submit:" + t); }).Forget();
        field->onSelect.Add([this](std::string t) { log.push_back("select:" + t); }).Forget();
        RunFrames(1);
    }
    GameObject* fieldObject = nullptr;
    InputField* field = nullptr;
    Text* label = nullptr;
    Text* placeholder = nullptr;
    std::vector<std::string> log;
};

TEST_F(InputFieldTest, TypingNeedsFocusAndBackspaceDeletesACharacter) {
    TypeText("ignored");
    EXPECT_EQ(field->text(), "");

    TapObject(*fieldObject);
    EXPECT_TRUE(field->isFocused());
    // Focus alone does not hide the placeholder; the field is still empty.
    EXPECT_TRUE(placeholder->enabled());
    TypeText("Zoé");
    EXPECT_EQ(field->text(), "Zoé");
    EXPECT_EQ(label->text(), "Zoé");
    EXPECT_FALSE(placeholder->enabled());
    PressKey(KeyCode::Backspace); // the accented letter is one character of two bytes
    EXPECT_EQ(field->text(), "Zo");
    // The whole of "Zoé" arrives as one change, not one per character, and the select event
    // carries the text held at that moment, which is empty.
    EXPECT_EQ(log, (std::vector<std::string>{"select:", "value:Zoé", "value:Zo"}));
}

TEST_F(InputFieldTest, KeysAndTextOfOneFrameApplyInOrder) {
    field->ActivateInputField();
    // Order matters: "ab", Backspace gives "a", then "c" gives "ac". Handling all keys first would
    // leave "abc", and all text first would leave "ab".
    InputEvents::PushText("ab");
    InputEvents::PushKey(KeyCode::Backspace, true);
    InputEvents::PushText("c");
    InputEvents::PushKey(KeyCode::Backspace, false);
    RunFrames(1);
    EXPECT_EQ(field->text(), "ac");
}

TEST_F(InputFieldTest, ReturnSubmitsEndsTheEditAndLetsGo) {
    TapObject(*fieldObject);
    TypeText("Kim");
    // Drops the select and value entries from the setup steps, so the next check sees what Return
    // alone causes.
    log.clear();
    PressKey(KeyCode::Return);
    EXPECT_EQ(log, (std::vector<std::string>{"submit:Kim", "end:Kim"}));
    EXPECT_FALSE(field->isFocused());
    // Return clears the event system's selection as well as the field's focus, which is why the
    // "x" typed next is lost.
    EXPECT_EQ(events.currentSelectedGameObject(), nullptr);
    TypeText("x");
    EXPECT_EQ(field->text(), "Kim");
}

TEST_F(InputFieldTest, TappingElsewhereEndsTheEdit) {
    TapObject(*fieldObject);
    TypeText("Lee");
    log.clear();
    // Outside the field, which spans x 100 to 700 and y 100 to 200. Leaving this way ends the edit
    // without a submit.
    TapScreen({900, 1800});
    EXPECT_EQ(log, (std::vector<std::string>{"end:Lee"}));
    EXPECT_FALSE(field->isFocused());
}

TEST_F(InputFieldTest, TheLimitCountsUtf16UnitsAndCutsSetText) {
    field->setCharacterLimit(4);
    field->ActivateInputField();
    TypeText("abc");
    TypeText("😀"); // two units: does not fit after three
    EXPECT_EQ(field->text(), "abc");
    // There is room for one more unit after "abc", so "d" goes in and the rest is cut. Text that
    // is too long is thus taken in part, not refused whole.
    TypeText("déf");
    EXPECT_EQ(field->text(), "abcd");
    field->setText("123456");
    EXPECT_EQ(field->text(), "1234");
}

TEST_F(InputFieldTest, SetTextWithoutNotifyIsQuiet) {
    field->SetTextWithoutNotify("Player_ab12");
    EXPECT_EQ(field->text(), "Player_ab12");
    // Quiet means no event; the label is still updated.
    EXPECT_EQ(label->text(), "Player_ab12");
    EXPECT_TRUE(log.empty());
    field->setText("Other");
    EXPECT_EQ(log, (std::vector<std::string>{"value:Other"}));
}

TEST_F(InputFieldTest, ContentTypesFilterAndMask) {
    struct Case {
        InputField::ContentType type;
        std::string typed, text, shown;
    };
    // Standard drops the tab and the newline. The e-mail type drops the second dot in a row, the
    // second @, the space and the accented letter. The password keeps its text but shows one
    // asterisk per character, so the two-byte letter gives one, six in all.
    const Case cases[] = {
        {InputField::ContentType::Standard, "a b\tc\n<b>", "a bc<b>", "a bc<b>"},
        {InputField::ContentType::EmailAddress, "ann..lee@x@y.com é", "ann.lee@xy.com", "ann.lee@xy.com"},
        {InputField::ContentType::Password, "sécret", "sécret", "******"},
    };
    for (const auto& c : cases) {
        // Empties the field before the type changes, so no text from the previous row mixes into
        // this one.
        field->SetTextWithoutNotify("");
        field->setContentType(c.type);
        field->ActivateInputField();
        TypeText(c.typed);
        EXPECT_EQ(field->text(), c.text) << c.typed;
        EXPECT_EQ(label->text(), c.shown) << c.typed;
    }
    // Typed text is shown as typed, tags and all.
    EXPECT_FALSE(label->richText());
}

TEST_F(InputFieldTest, ANotInteractableFieldTakesNoText) {
    field->setInteractable(false);
    // The tap gives no focus, so the text typed next has nowhere to go.
    TapObject(*fieldObject);
    TypeText("abc");
    EXPECT_EQ(field->text(), "");
    EXPECT_FALSE(field->isFocused());
}

} // namespace
