#pragma once
// A single-line text field. A tap selects and focuses it; while focused it takes the frame's text
// input (UTF-8), Backspace deletes the last character and Return submits (onSubmit, then onEndEdit,
// then the field lets go of the selection). Losing the selection ends the edit (onEndEdit).
// characterLimit counts UTF-16 units, as the platform does (0: no limit). Content types:
//   Standard      any printable character
//   EmailAddress  letters, digits, one '@', no two dots in a row, and !#$%&'*+-/=?^_`{|}~
//   Password      any printable character, shown as asterisks
// The label shows the text (with rich-text tags off: it is what a player typed); the placeholder
// shows while the text is empty.
#include <string>

#include "core/events/Event.h"
#include "engine/input/EventHandlers.h"
#include "engine/scene/ObjectRef.h"
#include "engine/ui/widgets/Selectable.h"

namespace engine {

class Graphic;
class Text;

class InputField : public Selectable, public input::IUpdateSelectedHandler {
public:
    enum class ContentType { Standard, EmailAddress, Password };

    InputField() = default;

    core::Event<std::string> onValueChanged;
    core::Event<std::string> onEndEdit;
    core::Event<std::string> onSubmit;
    core::Event<std::string> onSelect;
    core::Event<std::string> onDeselect;

    const std::string& text() const { return text_; }
    // Validated and cut to the limit; raises onValueChanged when it changed.
    void setText(const std::string& value) { SetText(value, true); }
    void SetTextWithoutNotify(const std::string& value) { SetText(value, false); }

    int characterLimit() const { return characterLimit_; }
    void setCharacterLimit(int limit);
    ContentType contentType() const { return contentType_; }
    void setContentType(ContentType type);

    Text* textComponent() const { return textComponent_.Get(); }
    void setTextComponent(Text* text);
    Graphic* placeholder() const { return placeholder_.Get(); }
    void setPlaceholder(Graphic* placeholder);

    // Focused: taking typed text.
    bool isFocused() const { return focused_; }
    // Selects the field (when needed) and focuses it.
    void ActivateInputField();
    // Ends the edit (onEndEdit) and unfocuses; the selection stays.
    void DeactivateInputField();

    void OnSelect(input::BaseEventData& eventData) override;
    void OnDeselect(input::BaseEventData& eventData) override;
    void OnUpdateSelected(input::BaseEventData& eventData) override;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetText(const std::string& value, bool sendCallback);
    // The characters of `input` that may follow `current`, within the limit.
    std::string Filter(const std::string& current, const std::string& input) const;
    void Append(const std::string& input);
    void Backspace();
    void Submit();
    void UpdateLabel();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    ObjectRef<Text> textComponent_;
    ObjectRef<Graphic> placeholder_;
    bool focused_ = false;
};

} // namespace engine
