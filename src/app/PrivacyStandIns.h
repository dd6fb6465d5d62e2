#pragma once
// The outside world of the privacy services on this machine, started and stopped with the framework:
// the parent SDK's native dialogs as dialogs in the window ("SondelDialog/Panel/Button0", ...), the TCF
// consent library with its consent dialog, the device's notification service (desktop notifications
// and a record in the data folder, delivered on the device clock every frame) and the store's review
// card; the SDK's text resources come from the content folder.
#include <filesystem>

namespace engine {
class FrameLoop;
}

namespace app {

class PrivacyStandIns {
public:
    static constexpr const char* kNativeDialogName = "SondelDialog";

    explicit PrivacyStandIns(engine::FrameLoop& loop) : loop_(loop) {}
    ~PrivacyStandIns() { Stop(); }
    PrivacyStandIns(const PrivacyStandIns&) = delete;
    PrivacyStandIns& operator=(const PrivacyStandIns&) = delete;

    void Start(const std::filesystem::path& contentDir, const std::filesystem::path& dataDir);
    // The TCF library's thread ends before the loop it posts to.
    void Stop();

private:
    engine::FrameLoop& loop_;
    int tickHook_ = 0;
    bool started_ = false;
};

} // namespace app
