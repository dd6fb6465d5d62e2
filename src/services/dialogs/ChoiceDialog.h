#pragma once
// A dialog of the outside world's own, drawn above the game (the parent SDK's native alerts, the
// TCF consent tool, the store's review card): a title, a message and a column of buttons, each named
// for scenarios ("<name>/Panel/<button name>"). The answer is the index of the pressed button, or -1
// when the dialog went without one (a new dialog of the same name replaced it).
#include <functional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace services::dialogs {

struct DialogButton {
    std::string name;    // the object's name
    std::string caption;
    engine::Color fill = engine::Color::FromBytes(0x18, 0x80, 0x38);
};

class ChoiceDialog : public engine::Component {
public:
    using Answer = std::function<void(int)>;

    static ChoiceDialog& Open(const std::string& name, const std::string& title, const std::string& message,
                              const std::vector<DialogButton>& buttons, Answer answer);
    // The open dialog of that name, if any.
    static ChoiceDialog* Find(const std::string& name);

    void Press(int index);

protected:
    void OnDestroy() override;

private:
    Answer answer_;
};

} // namespace services::dialogs
