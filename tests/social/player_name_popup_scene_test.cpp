/*
 * Types names into the player name popup and checks which are refused, what is written for an
 * accepted one, and when a provider's display name is offered. The change signal, the room service
 * and the profile all write into one journal, so both the steps and their order can be compared. A
 * refused name has to leave that journal empty and the popup open. The popup is opened through its
 * base type, and the container's bindings supply the fakes.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "cloud/CloudSignals.h"
#include "cloud/User.h"
#include "cloud/auth/AccountPopups.h"
#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/widgets/InputField.h"
#include "foundation/root/ContextService.h"
#include "social/PlayerNamePopup.h"
#include "social/SocialFakes.h"
#include "social/SocialPopupTemplates.h"
#include "support/NullUserController.h"
#include "support/SceneFixture.h"
#include "ui/popups/PopupService.h"

namespace {

// Keeps the new nickname in the user as well as in the journal, so a later read of the profile
// sees it. The journal pointer has to be set before the first update, as it is not checked.
class NamedUser final : public testsupport::NullUserController {
public:
    std::shared_ptr<cloud::User> user = std::make_shared<cloud::User>();
    std::vector<std::string>* journal = nullptr;
    std::shared_ptr<cloud::User> User() const override { return user; }
    core::Task<void> UpdateNickname(std::string nick, core::CancellationToken) override {
        journal->push_back("profile name " + nick);
        user->nick = nick;
        return core::Tasks::CompletedTask();
    }
};

class PlayerNamePopupTest : public testsupport::SceneFixture {
protected:
    // Both fakes get the journal before anything can write to it. The id "abcdef" fixes the
    // default nickname: its first four characters give "Player_abcd". The subscription puts the
    // signal into the same journal, so its place before the two writes can be seen.
    PlayerNamePopupTest() {
        social::EnsureSocialPopupTemplates(PELLUM_CONTENT_DIR);
        user->journal = &journal;
        room->journal = &journal;
        user->user->Id = "abcdef";
        bus->DeclareSignal<cloud::PlayerNameChangedSignal>();
        names = bus->Subscribe<cloud::PlayerNameChangedSignal>(
            [this](const cloud::PlayerNameChangedSignal& s) { journal.push_back("signal " + s.PlayerName); });
        main->Bind<ui::PopupService::Settings>().FromInstance(std::make_shared<ui::PopupService::Settings>());
        main->Bind<foundation::ContextService>().FromInstance(context);
        main->Bind<cloud::IUserController>().FromInstance(user);
        main->Bind<leagues::ILeaderboardService>().FromInstance(room);
        main->Bind<core::SignalBus>().FromInstance(bus);
        context->AddContainer(main);
        popups = main->Instantiate<ui::PopupService>();
        popups->SetCanvas(&engine::GameObject::Create("Canvas").AddComponent<engine::Canvas>());
    }
    // Opened by type, as the account page and the popup rules open it.
    social::PlayerNamePopup* Open() {
        // Shown by the base type, then cast to the popup these tests use. The result is null when
        // opening takes longer than half a second or when another popup is registered for that
        // type.
        auto shown = popups->Show<cloud::PlayerDetailsPopup>();
        RunSeconds(0.5);
        return shown.IsCompleted() ? dynamic_cast<social::PlayerNamePopup*>(shown.Result().Get()) : nullptr;
    }
    // Goes through the field and the button's handler as a player would, then gives the writes and
    // the closing half a second to proceed.
    void Submit(social::PlayerNamePopup& popup, const std::string& name) {
        popup.inputField->setText(name);
        popup.OnDoneButtonClicked();
        RunSeconds(0.5);
    }

    std::vector<std::string> journal;
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    core::Subscription names;
    std::shared_ptr<foundation::ContextService> context = std::make_shared<foundation::ContextService>();
    std::shared_ptr<core::DiContainer> main = core::DiContainer::Create();
    std::shared_ptr<NamedUser> user = std::make_shared<NamedUser>();
    std::shared_ptr<socialtest::RoomRecord> room = std::make_shared<socialtest::RoomRecord>();
    std::shared_ptr<ui::PopupService> popups;
};

TEST_F(PlayerNamePopupTest, ARefusedNameWritesNothingAndShowsTheMessageUntilTheNextTry) {
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->inputField->text(), "Player_abcd") << "the default nickname while the profile has none";
    EXPECT_FALSE(popup->infoText->gameObject().activeSelf());
    // (The field itself drops control characters as they are typed; the rules refuse them too.)
    for (const char* bad : {"<color=red>Ann</color>", "An", "Fuckface", "Ann>"}) {
        // The names cover markup, a name of two letters, an offensive word and a single stray
        // bracket. All go through the same popup, which must stay usable after each refusal.
        Submit(*popup, bad);
        EXPECT_TRUE(popup->infoText->gameObject().activeSelf()) << bad;
        EXPECT_FALSE(popup->IsDestroyed()) << bad;
    }
    // Empty means that no signal was fired either, not just that the room and the profile were
    // left alone.
    EXPECT_TRUE(journal.empty());
    EXPECT_FALSE(popup->infoText->text().empty()) << "the message is the localized refusal";
}

TEST_F(PlayerNamePopupTest, AnAcceptedNameIsAnnouncedWrittenToTheRoomAndTheProfileAndThePopupCloses) {
    user->user->nick = "Annie";
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->inputField->text(), "Annie");
    // Taken before the submit, because the raw pointer says nothing about the popup once it has
    // closed.
    engine::ObjectRef<social::PlayerNamePopup> ref(popup);
    bool doneAction = false;
    popup->OnDoneButtonClickedAction = [&doneAction] { doneAction = true; };
    // The blanks, the slash and the full stop around the name are removed before use, so "
    // /Wordsmith. " reaches the signal, the room and the profile alike as "Wordsmith".
    Submit(*popup, " /Wordsmith. ");
    EXPECT_EQ(journal, (std::vector<std::string>{"signal Wordsmith", "room name Wordsmith", "profile name Wordsmith"}));
    EXPECT_TRUE(doneAction);
    RunSeconds(1);
    EXPECT_FALSE(ref) << "the popup has gone";
}

// The profile has no nickname at first, so the field shows the default and an offered name may
// replace it.
TEST_F(PlayerNamePopupTest, TheSignInsDisplayNameIsOfferedOnlyForADefaultNickname) {
    auto* popup = Open();
    ASSERT_NE(popup, nullptr);
    popup->SetNickname("Ann Smith");
    EXPECT_EQ(popup->inputField->text(), "Ann Smith");
    popup->SetNickname("<b>Ann</b>");
    EXPECT_EQ(popup->inputField->text(), "Ann Smith") << "a name the popup would refuse is not offered";
    // From here the player has a chosen name. The next offer would be acceptable in itself, but it
    // is ignored and the field keeps what it showed before.
    user->user->nick = "Annie";
    popup->SetNickname("Someone Else");
    EXPECT_EQ(popup->inputField->text(), "Ann Smith");
}

} // namespace
