#pragma once
// The bridge to the native TCF consent library (the local module of services/tcf): its consent
// operations and the listener through which it calls back, from its own thread.
#include <functional>
#include <string>

#include "privacy/tcf/TcfTypes.h"

namespace Sondel::TcfConsent {

class Interop {
public:
    static constexpr const char* ConsentClass = "com.halvo.sondel.tcfconsent.Consent";
    static constexpr const char* LogClass = "com.halvo.sondel.tcfconsent.Log";
    static constexpr const char* ListenerClass = "com.halvo.sondel.tcfconsent.Listener";

    using DialogShowingCallback = std::function<void()>;
    using SuccessCallback = std::function<void(Status)>;
    using ErrorCallback = std::function<void(Status, ErrorCode, const std::string&)>;

    // What the library calls back, by name; each method does nothing when its callback is absent. A
    // new listener serves each call.
    struct Listener {
        DialogShowingCallback OnDialogShowing;
        SuccessCallback OnSuccess;
        ErrorCallback OnError;

        void onDialogShowing() const;
        // Throw ArgumentOutOfRangeException for a status outside 0 to 3 (the callback is not called).
        void onSuccess(int status) const;
        void onError(int status, int error, const std::string& message) const;
    };

    static void SetLogging(bool isEnabled);
    static void Initialize(bool isChild, SuccessCallback onSuccess, ErrorCallback onError);
    static void ShowDialog(bool isOptionsDialog, DialogShowingCallback onDialogShowing, SuccessCallback onSuccess,
                           ErrorCallback onError);
    static bool IsDialogRequired();
    static bool IsOptionsDialogRequired();
    static Status GetStatus();

    // 0 to 3 as Status; anything else throws ArgumentOutOfRangeException ("value", "Value is not a valid
    // Status.").
    static Status ToStatus(int value);
};

} // namespace Sondel::TcfConsent
