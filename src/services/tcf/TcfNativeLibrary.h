#pragma once
// The TCF consent library of the parent firm, played by a local module: the IAB TCF consent dialog
// and the TC data of the device, one record per player in the folder it is given. Like the real
// library it answers on a thread of its own: Initialize and ShowDialog return at once and call their
// listener later from that thread. The dialog itself is shown on the main thread by the dialog host
// (the window's consent dialog); the queries and the inspector calls answer at once on the caller's
// thread. Status numbers: 0 unknown, 1 not required, 2 required, 3 obtained; error numbers as the
// module's ErrorCode, 2147483647 for the library's own failures.
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

namespace services::tcf {

struct TcfListener {
    std::function<void()> onDialogShowing;
    std::function<void(int status)> onSuccess;
    std::function<void(int status, int error, std::string message)> onError;
};

// Puts the consent dialog on screen (main thread). `answer` gets the choice once: true for "accept
// all", false for "reject all", nothing when an options dialog was closed without a change.
class ITcfDialogHost {
public:
    virtual ~ITcfDialogHost() = default;
    virtual void Show(bool isOptionsDialog, bool child, std::function<void(std::optional<bool>)> answer) = 0;
};

// Failures on demand, for tests and demos.
enum class TcfLibraryFault { None, InitializeFails, DialogFails };

class TcfNativeLibrary {
public:
    static constexpr int kStatusUnknown = 0;
    static constexpr int kStatusNotRequired = 1;
    static constexpr int kStatusRequired = 2;
    static constexpr int kStatusObtained = 3;
    static constexpr int kErrorNotInitialized = 2;
    static constexpr int kErrorDialogNotAvailable = 3;
    static constexpr int kErrorDialogAlreadyShowing = 5;
    static constexpr int kErrorNative = 2147483647;

    // Starts the library's thread. `postToMain` hands work to the main thread from any thread; `now`
    // gives the device time in milliseconds since the Unix epoch (read on the main thread only).
    static void Start(std::filesystem::path folder, std::function<void(std::function<void()>)> postToMain,
                      std::function<std::int64_t()> now);
    // Ends the thread after the work it holds; later calls answer nothing.
    static void Stop();
    static bool IsRunning();
    static void SetDialogHost(std::shared_ptr<ITcfDialogHost> host);
    // Whose record the library works on (the parent SDK's current player).
    static void SetPlayer(const std::string& playerId);
    static void SetFault(TcfLibraryFault fault);
    static void SetLogging(bool enabled);
    static bool IsLoggingEnabled();

    // ---- consent
    static void Initialize(bool isChild, TcfListener listener);
    static void ShowDialog(bool isOptionsDialog, TcfListener listener);
    static bool IsDialogRequired();
    static bool IsOptionsDialogRequired();
    static int GetStatus();

    // ---- inspector
    static void ImportBackup(const std::string& json);
    // Empty while the player has made no choice.
    static std::string ExportBackup();
    static void ClearData();
    static std::string GetVersionData();
    static bool GdprApplies();
    static std::string GetTcfString();
    static std::string GetPurposesData();
    static std::string GetPublisherData();
    static std::string GetVendorsData();
    static std::string GetAdditionalConsentsData();
    static std::string GetAdditionalConsentsString();
    static std::string GetRecordUid();

    // Tests: blocks until the library's thread has run everything queued so far (including the work
    // that work queued).
    static void WaitIdle();
};

} // namespace services::tcf
