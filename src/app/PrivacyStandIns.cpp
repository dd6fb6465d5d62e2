/*
 * Starts and stops the local counterparts of the privacy SDK's outside services around one frame
 * loop. Start hands each its folder or its presenter and adds a hook that drives notifications;
 * Stop takes the hook and the services down again, and does so once per start.
 */
#include "app/PrivacyStandIns.h"

#include "engine/loop/FrameLoop.h"
#include "framework/sondel/native/NativeDialog.h"
#include "privacy/sdk/SdkResources.h"
#include "services/dialogs/ChoiceDialog.h"
#include "services/notifications/DesktopNotifier.h"
#include "services/notifications/LocalNotificationCenter.h"
#include "services/review/InAppReview.h"
#include "services/tcf/TcfConsentDialog.h"
#include "services/tcf/TcfNativeLibrary.h"

namespace app {
namespace {

// Reads the engine's clock, not the system's, so consent times and notification times follow the
// game's idea of now.
std::int64_t NowMs() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(engine::Time::utcNow().time_since_epoch()).count();
}

// The SDK's native alerts: a title, a message and buttons named by their place.
class WindowNativeDialogPresenter final : public Sondel::Native::INativeDialogPresenter {
public:
    void Show(const std::string& title, const std::string& message, const std::vector<std::string>& buttons,
              std::function<void(int)> onClosed) override {
        std::vector<services::dialogs::DialogButton> named;
        // Names come from position, so three buttons become Button0, Button1 and Button2 whatever
        // their captions say. The first is green and the others grey.
        for (std::size_t i = 0; i < buttons.size(); ++i)
            named.push_back({"Button" + std::to_string(i), buttons[i],
                             i == 0 ? engine::Color::FromBytes(0x18, 0x80, 0x38) : engine::Color::FromBytes(0x5F, 0x63, 0x68)});
        // The callback is moved into the dialog's handler, which outlives this call, and is tested
        // there because a caller may pass an empty one.
        services::dialogs::ChoiceDialog::Open(PrivacyStandIns::kNativeDialogName, title, message, named,
                                              [onClosed = std::move(onClosed)](int index) {
                                                  if (onClosed) onClosed(index);
                                              });
    }
};

} // namespace

void PrivacyStandIns::Start(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir) {
    // Makes a second Start a restart, so the old hook is removed before its number is overwritten.
    Stop();
    Sondel::SdkResources::SetFolder(contentDir);
    Sondel::Native::NativeDialog::SetPresenter(std::make_shared<WindowNativeDialogPresenter>());
    auto* scheduler = &loop_.scheduler();
    // Work from the library's own thread is queued to the main thread, where dialogs and game
    // state may be touched.
    services::tcf::TcfNativeLibrary::Start(
        dataDir / "sondel" / "tcf", [scheduler](std::function<void()> work) { scheduler->PostToMainThread(std::move(work)); },
        NowMs);
    services::tcf::TcfNativeLibrary::SetDialogHost(std::make_shared<services::tcf::TcfConsentDialog>());
    services::notifications::LocalNotificationCenter::Start(dataDir / "notifications",
                                                            services::notifications::CreateDesktopNotifier("Pellum"));
    services::review::InAppReview::Start(dataDir / "store");
    tickHook_ = loop_.AddHook(engine::LoopStage::Update, -20,
                              [] { services::notifications::LocalNotificationCenter::Tick(NowMs()); });
    started_ = true;
}

void PrivacyStandIns::Stop() {
    // The destructor also calls Stop, so a repeated call must leave the hook and the services
    // alone.
    if (!started_) return;
    started_ = false;
    loop_.RemoveHook(tickHook_);
    services::tcf::TcfNativeLibrary::Stop();
    services::notifications::LocalNotificationCenter::Stop();
    services::review::InAppReview::Stop();
    Sondel::Native::NativeDialog::SetPresenter(nullptr);
}

} // namespace app
