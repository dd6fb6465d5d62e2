/*
 * Builds a modal-style panel with a title, a message and a column of buttons, and reports the
 * pressed button's index once through the answer callback. Open registers the dialog by name in
 * the process context, where Find looks it up. Press and OnDestroy both take the callback out
 * before calling it, so whichever comes first answers and the other does nothing. An index of -1
 * means that it closed without a choice.
 */
#include "services/dialogs/ChoiceDialog.h"

#include <map>

#include "core/context/ProcessContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "services/dialogs/DialogFrame.h"

namespace services::dialogs {
namespace {

constexpr float kPanelWidth = 960;
constexpr float kButtonHeight = 130;
constexpr float kButtonGap = 30;

struct OpenChoiceDialogs {
    std::map<std::string, engine::ObjectRef<ChoiceDialog>> byName;
};
std::map<std::string, engine::ObjectRef<ChoiceDialog>>& OpenDialogs() {
    return core::ProcessContext::Current().Get<OpenChoiceDialogs>().byName;
}

} // namespace

ChoiceDialog& ChoiceDialog::Open(const std::string& name, const std::string& title, const std::string& message,
                                 const std::vector<DialogButton>& buttons, Answer answer) {
    // The older dialog of this name is answered with -1 before the new one is built, so its caller
    // is not left waiting and its map entry is gone before the new one is stored.
    if (auto* previous = Find(name)) previous->Press(-1);

    // The panel grows by 160 per button: three buttons add 480, for a height of 1040.
    const float buttonsHeight = static_cast<float>(buttons.size()) * (kButtonHeight + kButtonGap);
    const float height = 560 + buttonsHeight;
    auto frame = MakeDialogFrame(name, {0, 0}, {kPanelWidth, height});
    auto& panel = *frame.panel;
    const engine::Color ink = engine::Color::FromBytes(0x20, 0x21, 0x24);
    const float top = height / 2;

    engine::MakeLabel("Title", panel, title, {0, top - 110}, {kPanelWidth - 80, 120}, 52, ink)
        .setEnableWordWrapping(true);
    auto& body = engine::MakeLabel("Message", panel, message, {0, top - 220 - 150}, {kPanelWidth - 100, 300}, 38,
                                   engine::Color::FromBytes(0x3C, 0x40, 0x43));
    body.setEnableWordWrapping(true);
    body.setAlignment(engine::TextAlignment::Top);

    auto& dialog = frame.root->AddComponent<ChoiceDialog>();
    dialog.answer_ = std::move(answer);
    // The centre of the first button, measured from the panel's middle. With three buttons it is
    // -520 + 480 - 65 = -105, then -265 and -425, which leaves a gap of 30 below the last.
    float y = -top + buttonsHeight - kButtonHeight / 2;
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int index = static_cast<int>(i);
        auto& button = engine::MakeTextButton(buttons[i].name, panel, buttons[i].caption, {0, y},
                                              {kPanelWidth - 160, kButtonHeight}, buttons[i].fill);
        dialog.KeepUntilDestroyed(button.onClick.Add([&dialog, index] { dialog.Press(index); }));
        y -= kButtonHeight + kButtonGap;
    }
    OpenDialogs()[name] = engine::ObjectRef<ChoiceDialog>(&dialog);
    return dialog;
}

ChoiceDialog* ChoiceDialog::Find(const std::string& name) {
    auto& open = OpenDialogs();
    auto it = open.find(name);
    if (it == open.end()) return nullptr;
    // The map does not keep dialogs alive, so an entry whose dialog is gone is dropped on lookup.
    if (auto* dialog = it->second.Get()) return dialog;
    open.erase(it);
    return nullptr;
}

void ChoiceDialog::Press(int index) {
    if (!answer_) return;
    // Taken out before Destroy so that OnDestroy finds nothing left to answer.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    auto& open = OpenDialogs();
    // Removes the entry only if it still points to this dialog, not to another one under the same
    // name.
    if (auto it = open.find(gameObject().name()); it != open.end() && it->second.Get() == this) open.erase(it);
    engine::World::Current().Destroy(gameObject());
    // Called last and from a local, because the callback may open a new dialog under the same
    // name.
    answer(index);
}

void ChoiceDialog::OnDestroy() {
    // Gone without an answer (the world went): the caller still hears of it.
    if (!answer_) return;
    auto answer = std::move(answer_);
    answer_ = nullptr;
    answer(-1);
}

} // namespace services::dialogs
