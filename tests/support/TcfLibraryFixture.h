/*
 * Runs the consent library for a test and lets the test play the user. The library gets the loop's
 * scheduler to post to and the loop's clock for its time, then a dialog host that stores the
 * answer callback instead of showing anything. The waiting helpers alternate between letting the
 * library go idle and running a frame, because what it posts is handled by the loop.
 */
#pragma once
// The privacy backend with the local TCF consent library running on its own thread, posting to this
// test's loop, with a consent dialog the test answers.
#include <functional>
#include <optional>

#include "services/tcf/TcfNativeLibrary.h"
#include "support/PrivacyBackendFixture.h"

namespace testsupport {

class ScriptedTcfDialog final : public services::tcf::ITcfDialogHost {
public:
    int shown = 0;
    bool lastWasOptions = false;
    void Show(bool isOptionsDialog, bool, std::function<void(std::optional<bool>)> answer) override {
        ++shown;
        lastWasOptions = isOptionsDialog;
        pending_ = std::move(answer);
    }
    bool Open() const { return static_cast<bool>(pending_); }
    void Answer(std::optional<bool> accepted) {
        // Emptied before the call, so Open() is already false inside the callback and a Show()
        // made from there keeps its new callback. With no dialog open, nothing happens.
        auto answer = std::move(pending_);
        pending_ = nullptr;
        if (answer) answer(accepted);
    }

private:
    std::function<void(std::optional<bool>)> pending_;
};

class TcfLibraryFixture : public PrivacyBackendFixture {
protected:
    std::shared_ptr<ScriptedTcfDialog> tcfDialog = std::make_shared<ScriptedTcfDialog>();

    TcfLibraryFixture() {
        auto* scheduler = &loop.scheduler();
        services::tcf::TcfNativeLibrary::Start(
            folder.path() / "tcf", [scheduler](std::function<void()> work) { scheduler->PostToMainThread(std::move(work)); },
            [this] { return NowMs(); });
        services::tcf::TcfNativeLibrary::SetDialogHost(tcfDialog);
    }
    // The callbacks given to Start use the loop, so the library is stopped here, before the base
    // fixture's members are destroyed.
    ~TcfLibraryFixture() override { services::tcf::TcfNativeLibrary::Stop(); }

    std::int64_t NowMs() {
        return std::chrono::duration_cast<std::chrono::milliseconds>(loop.clock().utcNow().time_since_epoch()).count();
    }
    // Frames until the library's answers have reached the loop.
    template <typename T> T AwaitLibrary(core::Task<T> task, std::int64_t maxFrames = 600) {
        for (std::int64_t i = 0; i < maxFrames && !task.IsCompleted(); ++i) {
            // Idle first, frame second: the frame then finds the work posted so far.
            services::tcf::TcfNativeLibrary::WaitIdle();
            loop.RunFrame();
        }
        return Await(std::move(task), 3000);
    }
    void SettleLibrary(int frames = 3) {
        for (int i = 0; i < frames; ++i) {
            services::tcf::TcfNativeLibrary::WaitIdle();
            loop.RunFrame();
        }
    }
};

} // namespace testsupport
