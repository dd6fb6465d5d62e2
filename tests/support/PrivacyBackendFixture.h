/*
 * Sets up privacy tests in steps the test picks: start the backend, register a player, and install
 * a presenter that catches native dialogs. The SDK hands a dialog's texts and closing callback to
 * the presenter, which holds them until the test presses a button by index.
 */
#pragma once
// The backend stand-in with the game's consent catalog and pages, a registered player's SDK session,
// and the parent SDK's native dialogs answered by the test.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "framework/sondel/Player.h"
#include "framework/sondel/native/NativeDialog.h"
#include "privacy/sdk/Consents.h"
#include "support/SondelBackendFixture.h"

namespace testsupport {

// Keeps what the SDK put on screen; the test presses a button.
class ScriptedNativeDialogs final : public Sondel::Native::INativeDialogPresenter {
public:
    struct Shown {
        std::string title;
        std::string message;
        std::vector<std::string> buttons;
    };
    // Keeps every dialog in order, including closed ones; Open tells whether one still waits.
    std::vector<Shown> shown;

    void Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              std::function<void(int)> onClosed) override {
        shown.push_back({title, message, buttons});
        // A second dialog shown before a press replaces the first one's callback, which is then
        // never called.
        pending_ = std::move(onClosed);
    }
    bool Open() const { return static_cast<bool>(pending_); }
    void Press(int index) {
        // The callback is taken out before it runs, so a dialog it opens in turn keeps its own
        // callback. With nothing open, a press does nothing.
        auto closed = std::move(pending_);
        pending_ = nullptr;
        if (closed) closed(index);
    }

private:
    std::function<void(int)> pending_;
};

class PrivacyBackendFixture : public SondelBackendFixture {
protected:
    // The presenter is set globally, so it is cleared here to keep it from reaching the next test.
    ~PrivacyBackendFixture() override { Sondel::Native::NativeDialog::SetPresenter(nullptr); }

    void StartBackend(bool answered = false) {
        auto options = Options();
        options.consentsFile = std::filesystem::path(PELLUM_CONTENT_DIR) / "backend" / "consents.json";
        options.pagesFolder = std::filesystem::path(PELLUM_CONTENT_DIR) / "backend" / "pages";
        options.newPlayersAnswered = answered;
        ASSERT_GT(server.Start(options), 0);
    }
    std::shared_ptr<Sondel::Session> LoggedIn() {
        auto session = NewSession();
        auto registered = Await(session->RegisterPlayerAsync());
        EXPECT_TRUE(registered.IsSuccessful());
        return session;
    }
    // Needs a session with a current player, such as one from LoggedIn; the pointer is not
    // checked.
    static std::string PlayerId(const Sondel::Session& session) { return session.GetCurrentPlayer()->GetPlayerId(); }
    std::shared_ptr<ScriptedNativeDialogs> Dialogs() {
        auto dialogs = std::make_shared<ScriptedNativeDialogs>();
        Sondel::Native::NativeDialog::SetPresenter(dialogs);
        return dialogs;
    }
};

} // namespace testsupport
