/*
 * Builds a dialog with an account field and two buttons, and passes the trimmed account, or
 * nullopt, to the caller's Answer. Accept and Cancel both end in Finish, which destroys the dialog
 * and then answers; OnDestroy answers when the dialog goes by another route. A non-empty answer_
 * means that the caller is still waiting, and each route empties it before calling, which keeps
 * the answer to one. The open dialog is found through a reference in the process context.
 */
#include "services/social/SignInDialog.h"

#include "core/context/ProcessContext.h"
#include "engine/assets/ShapeSprites.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "engine/scene/World.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/UiBuild.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"

namespace services::social {
namespace {
using engine::Color;

engine::ObjectRef<SignInDialog>& CurrentDialog() {
    return core::ProcessContext::Current().Get<engine::ObjectRef<SignInDialog>>();
}

// Strips both ends and leaves inner blanks alone: in " bob \n" the first kept index is 1 and the
// last is 3, so 3 - 1 + 1 = 3 characters remain. Text of nothing but blanks gives an empty string,
// which Accept relies on.
std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}
} // namespace

SignInDialog& SignInDialog::Open(const std::string& title, const std::string& prompt,
                                 const std::string& suggestion, Answer answer) {
    // The earlier caller gets its nullopt right here, before the new dialog is built, so its
    // callback runs inside this call.
    if (auto* previous = Current()) previous->Cancel();

    auto& root = engine::GameObject::Create("SignInDialog");
    root.AddComponent<engine::Canvas>().setSortingOrder(SortingOrder);
    root.AddComponent<engine::CanvasScaler>();
    auto& dim =
        engine::StretchToParent(engine::MakeUiElement("Background", root.transform(), {0, 0}, {0, 0}));
    dim.gameObject().AddComponent<engine::Image>().setColor(Color::FromBytes(0, 0, 0, 160));

    auto& panel = engine::MakeUiElement("Panel", root.transform(), {0, 0}, {900, 640});
    auto& panelImage = panel.gameObject().AddComponent<engine::Image>();
    panelImage.setSprite(engine::ShapeSprites::RoundedRect(128, 128, 48));
    panelImage.setType(engine::Image::Type::Sliced);
    panelImage.setColor(Color::white());

    const Color ink = Color::FromBytes(0x2C, 0x3E, 0x50);
    auto& titleText = engine::MakeLabel("Title", panel, title, {0, 230}, {800, 90}, 56, ink);
    engine::MakeLabel("Prompt", panel, prompt, {0, 130}, {800, 70}, 38, ink);

    auto& fieldRect = engine::MakeUiElement("Account", panel, {0, 10}, {760, 110});
    auto& fieldImage = fieldRect.gameObject().AddComponent<engine::Image>();
    fieldImage.setColor(Color::FromBytes(0xEC, 0xF0, 0xF1));
    auto& field = fieldRect.gameObject().AddComponent<engine::InputField>();
    auto& fieldText = engine::MakeLabel("Text", fieldRect, "", {0, 0}, {720, 90}, 44, ink);
    field.setTextComponent(&fieldText);
    field.setText(suggestion);

    auto& dialog = root.AddComponent<SignInDialog>();
    dialog.field = &field;
    dialog.titleText = &titleText;
    // From here on the caller is owed an answer; a dialog destroyed without a button press pays it
    // in OnDestroy.
    dialog.answer_ = std::move(answer);
    // The dialog's own buttons: their handlers go with it.
    engine::MakeTextButton("SignIn", panel, "Sign in", {190, -200}, {340, 120},
                           Color::FromBytes(0x27, 0xAE, 0x60))
        .onClick.Add([&dialog] { dialog.Accept(); })
        .Forget();
    engine::MakeTextButton("Cancel", panel, "Cancel", {-190, -200}, {340, 120},
                           Color::FromBytes(0x7F, 0x8C, 0x8D))
        .onClick.Add([&dialog] { dialog.Cancel(); })
        .Forget();
    CurrentDialog() = engine::ObjectRef<SignInDialog>(&dialog);
    return dialog;
}

SignInDialog* SignInDialog::Current() {
    return CurrentDialog().Get();
}

void SignInDialog::Accept() {
    const std::string account = field ? Trim(field->text()) : std::string();
    // The dialog stays open and answer_ is untouched, so the player can type an account or cancel.
    if (account.empty()) return; // nothing to sign in with yet
    Finish(account);
}

void SignInDialog::Cancel() {
    Finish(std::nullopt);
}

void SignInDialog::Finish(std::optional<std::string> account) {
    // Taken out before Destroy, so that OnDestroy finds nothing left to answer, whenever it runs.
    // The explicit null is needed because a moved-from callable is not guaranteed to be empty.
    auto answer = std::move(answer_);
    answer_ = nullptr;
    engine::World::Current().Destroy(gameObject());
    // Calls the local copy after the destroy request and touches no member, so the callback may
    // open another dialog.
    if (answer) answer(std::move(account));
}

void SignInDialog::OnDestroy() {
    // Closed some other way (its scene went): the caller still gets its one answer.
    if (answer_) {
        auto answer = std::move(answer_);
        answer_ = nullptr;
        answer(std::nullopt);
    }
}

} // namespace services::social
