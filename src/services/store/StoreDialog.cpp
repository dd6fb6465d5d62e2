/*
 * Builds the confirmation sheet and passes the player's choice to a callback. Open cancels a
 * dialog still on screen, builds the labels and buttons and stores the callback; Buy, Cancel and
 * OnDestroy then compete to answer. Whichever comes first takes the callback out of `answer_`, so
 * it runs once at most.
 */
#include "services/store/StoreDialog.h"

#include "core/context/ProcessContext.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "services/dialogs/DialogFrame.h"

namespace services::store {
namespace {
using engine::Color;

// The dialog on screen, per process context.
struct DialogState {
    // Closing a dialog does not reset this reference, so Current depends on ObjectRef to stop
    // yielding a destroyed one.
    engine::ObjectRef<StoreDialog> current;
};

engine::ObjectRef<StoreDialog>& CurrentDialog() {
    return core::ProcessContext::Current().Get<DialogState>().current;
}
} // namespace

StoreDialog& StoreDialog::Open(const std::string& productTitle, const std::string& price, Answer answer) {
    if (auto* previous = Current()) previous->Cancel();

    // A sheet at the bottom of the screen, as phone stores show their payment confirmation.
    auto frame = dialogs::MakeDialogFrame("StoreDialog", {0, -560}, {1000, 640});
    auto& root = *frame.root;
    auto& panel = *frame.panel;

    const Color ink = Color::FromBytes(0x20, 0x21, 0x24);
    engine::MakeLabel("Store", panel, "Local Store", {0, 240}, {900, 60}, 36, Color::FromBytes(0x5F, 0x63, 0x68));
    engine::MakeLabel("Product", panel, productTitle, {0, 140}, {900, 90}, 56, ink);
    engine::MakeLabel("Price", panel, price, {0, 40}, {900, 80}, 52, Color::FromBytes(0x18, 0x80, 0x38));

    auto& dialog = root.AddComponent<StoreDialog>();
    dialog.answer_ = std::move(answer);
    // The dialog's own buttons: they go with it.
    engine::MakeTextButton("Buy", panel, "Buy", {200, -170}, {380, 130}, Color::FromBytes(0x18, 0x80, 0x38))
        .onClick.Add([&dialog] { dialog.Buy(); })
        .Forget();
    engine::MakeTextButton("Cancel", panel, "Cancel", {-200, -170}, {380, 130},
                           Color::FromBytes(0x7F, 0x8C, 0x8D))
        .onClick.Add([&dialog] { dialog.Cancel(); })
        .Forget();
    CurrentDialog() = engine::ObjectRef<StoreDialog>(&dialog);
    return dialog;
}

StoreDialog* StoreDialog::Current() {
    return CurrentDialog().Get();
}

void StoreDialog::Buy() {
    Finish(true);
}

void StoreDialog::Cancel() {
    Finish(false);
}

void StoreDialog::Finish(bool confirmed) {
    auto answer = std::move(answer_);
    // A moved-from std::function has no specified content, so it is emptied explicitly. OnDestroy,
    // set off by the Destroy below, then finds nothing to answer and cannot report a confirmed
    // purchase as cancelled.
    answer_ = nullptr;
    engine::World::Current().Destroy(gameObject());
    // Called last and from a local copy, since the callback may run code that opens another
    // dialog.
    if (answer) answer(confirmed);
}

void StoreDialog::OnDestroy() {
    if (answer_) {
        auto answer = std::move(answer_);
        answer_ = nullptr;
        answer(false);
    }
}

} // namespace services::store
