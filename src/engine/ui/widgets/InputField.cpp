/*
 * Keeps the field's text as UTF-8 and turns keyboard events into edits of it. Text that is set or
 * typed passes through Filter first; a change is then shown by UpdateLabel before onValueChanged
 * goes out, so handlers see a label that is up to date. Focus follows the event system's
 * selection: OnSelect sets focused_, OnUpdateSelected reads keys only while it is set, and
 * DeactivateInputField is the one way out.
 */
#include "engine/ui/widgets/InputField.h"

#include <string_view>

#include "core/text/Utf8.h"
#include "engine/input/EventData.h"
#include "engine/input/EventSystem.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Graphic.h"

namespace engine {
namespace {

constexpr std::string_view kEmailSpecialCharacters = "!#$%&'*+-/=?^_`{|}~";

// Code points from U+10000 up need a surrogate pair in UTF-16, so an emoji such as U+1F600 counts
// as 2 against the limit.
int FieldUtf16Units(char32_t cp) {
    return cp >= 0x10000 ? 2 : 1;
}

int FieldUtf16Length(std::string_view s) {
    int n = 0;
    for (std::size_t i = 0; i < s.size();)
        n += FieldUtf16Units(core::NextCodePoint(s, i));
    return n;
}

std::size_t FieldCodePointCount(std::string_view s) {
    std::size_t n = 0;
    for (std::size_t i = 0; i < s.size(); ++n)
        core::NextCodePoint(s, i);
    return n;
}

// Leaves out both control ranges, DEL and the replacement character U+FFFD. Newline and tab are in
// the first range, so they are dropped from any input.
bool FieldIsPrintable(char32_t cp) {
    return cp >= 0x20 && cp != 0x7F && !(cp >= 0x80 && cp < 0xA0) && cp != 0xFFFD;
}

} // namespace

void InputField::Awake() {
    Selectable::Awake();
    if (Text* label = textComponent_.Get()) label->setRichText(false);
}

void InputField::OnEnable() {
    Selectable::OnEnable();
    UpdateLabel();
}

void InputField::OnDisable() {
    // Ends the edit first, so a field disabled while focused still raises onEndEdit.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::setCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    // Filters the present text again, so a lower limit cuts it at once.
    SetText(text_, true);
}

void InputField::setContentType(ContentType type) {
    contentType_ = type;
    SetText(text_, true);
    UpdateLabel();
}

void InputField::setTextComponent(Text* text) {
    textComponent_ = text;
    if (text) text->setRichText(false);
    UpdateLabel();
}

void InputField::setPlaceholder(Graphic* placeholder) {
    placeholder_ = placeholder;
    UpdateLabel();
}

// Length, '@' and last character are carried over from `current`, so the rules also hold where old
// and new text meet. Characters that don't fit the type are skipped, not treated as an error:
// "a..b@c@d" becomes "a.b@cd" in an email field.
std::string InputField::Filter(const std::string& current, const std::string& input) const {
    std::string accepted;
    int length = FieldUtf16Length(current);
    bool hasAt = current.find('@') != std::string::npos;
    // Only compared with '.', which no byte of a multi-byte character can equal.
    char last = current.empty() ? ' ' : current.back();
    for (std::size_t i = 0; i < input.size();) {
        const char32_t cp = core::NextCodePoint(input, i);
        if (!FieldIsPrintable(cp)) continue;
        if (contentType_ == ContentType::EmailAddress) {
            const bool alnum =
                (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') || (cp >= '0' && cp <= '9');
            // The range test must come before the cast: U+0121 cut down to one byte would pass as
            // '!'.
            const bool special =
                cp < 0x80 && kEmailSpecialCharacters.find(static_cast<char>(cp)) != std::string_view::npos;
            bool ok = alnum || special;
            if (cp == '@') {
                ok = !hasAt;
                hasAt = hasAt || ok;
            }
            if (cp == '.') ok = last != '.';
            if (!ok) continue;
        }
        // Stops at the first character that doesn't fit instead of trying shorter ones after it:
        // with a limit of 3, "ab" followed by an emoji and "c" stays "ab".
        if (characterLimit_ > 0 && length + FieldUtf16Units(cp) > characterLimit_) break;
        length += FieldUtf16Units(cp);
        core::AppendUtf8(accepted, cp);
        last = cp < 0x80 ? static_cast<char>(cp) : ' ';
    }
    return accepted;
}

void InputField::SetText(const std::string& value, bool sendCallback) {
    // The value replaces the whole text, so it is filtered as if typed into an empty field.
    const std::string filtered = Filter({}, value);
    if (filtered == text_) {
        UpdateLabel();
        return;
    }
    text_ = filtered;
    UpdateLabel();
    if (sendCallback) onValueChanged.Invoke(text_);
}

void InputField::Append(const std::string& input) {
    const std::string accepted = Filter(text_, input);
    if (accepted.empty()) return;
    text_ += accepted;
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::Backspace() {
    if (text_.empty()) return;
    // Back up over continuation bytes to the start of the last character.
    std::size_t cut = text_.size() - 1;
    // "é" stored as C3 A9 goes as a whole: the cut moves from A9 back to C3. A separate combining
    // mark is removed on its own, leaving its base letter.
    while (cut > 0 && (static_cast<unsigned char>(text_[cut]) & 0xC0) == 0x80)
        --cut;
    text_.erase(cut);
    UpdateLabel();
    onValueChanged.Invoke(text_);
}

void InputField::Submit() {
    onSubmit.Invoke(text_);
    // Ending the edit before the selection is cleared means that OnDeselect finds focused_ already
    // false and onEndEdit is raised once.
    DeactivateInputField();
    auto* events = input::EventSystem::ForWorld(gameObject().world());
    if (events && events->currentSelectedGameObject() == &gameObject() && !events->alreadySelecting())
        events->SetSelectedGameObject(nullptr);
}

void InputField::ActivateInputField() {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    auto* events = input::EventSystem::ForWorld(gameObject().world());
    if (events && events->currentSelectedGameObject() != &gameObject()) {
        // Selecting comes back here through OnSelect.
        if (!events->alreadySelecting()) events->SetSelectedGameObject(&gameObject());
        // Another selection change is under way, or the selection went elsewhere, so the field
        // stays unfocused.
        if (events->currentSelectedGameObject() != &gameObject()) return;
    }
    focused_ = true;
    UpdateLabel();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event, so a handler that calls back in here returns at once.
    focused_ = false;
    UpdateLabel();
    onEndEdit.Invoke(text_);
}

void InputField::OnSelect(input::BaseEventData& eventData) {
    Selectable::OnSelect(eventData);
    onSelect.Invoke(text_);
    // A field that isn't interactable still reports onSelect but takes no typing.
    if (IsInteractable()) {
        focused_ = true;
        UpdateLabel();
    }
}

void InputField::OnDeselect(input::BaseEventData& eventData) {
    DeactivateInputField();
    onDeselect.Invoke(text_);
    Selectable::OnDeselect(eventData);
}

void InputField::OnUpdateSelected(input::BaseEventData&) {
    if (!focused_ || !IsInteractable()) return;
    for (const input::InputEvent& e : input::Input::keyboardEvents()) {
        if (e.kind == input::InputEvent::Kind::Text) {
            input::Input::MarkKeyboardUsed();
            Append(e.text);
        } else if (e.kind == input::InputEvent::Kind::Key && e.down) {
            if (e.key == input::KeyCode::Backspace) {
                input::Input::MarkKeyboardUsed();
                Backspace();
            } else if (e.key == input::KeyCode::Return || e.key == input::KeyCode::KeypadEnter) {
                input::Input::MarkKeyboardUsed();
                Submit();
                // Key events after Return in the same frame are not read by this field.
                return;
            }
        }
        // A handler may have ended the edit.
        if (!focused_) return;
    }
}

void InputField::UpdateLabel() {
    if (Text* label = textComponent_.Get()) {
        std::string shown =
            contentType_ == ContentType::Password ? std::string(FieldCodePointCount(text_), '*') : text_;
        if (label->text() != shown) label->setText(std::move(shown));
    }
    if (Graphic* p = placeholder_.Get()) {
        const bool show = text_.empty();
        if (p->enabled() != show) p->setEnabled(show);
    }
}

} // namespace engine
