/*
 * Fills options_ with debug settings for the on-screen hand. Each option is a pair of callbacks
 * that read from or write to the current FingerController, so no hand state is kept here.
 */
#include "debug/finger/DebugOptionsFingerController.h"

#include "core/log/Log.h"
#include "debug/finger/FingerController.h"

namespace debug {

DebugOptionsFingerController::DebugOptionsFingerController() {
    // Looked up at each call rather than once, because the options may be built before a hand
    // exists or outlive it. Without one the getters return neutral values (false, 1.0, 0) and the
    // setters change nothing.
    auto hand = [] { return FingerController::Instance(); };
    const char* category = "FingerController";
    options_ = {
        FlagOption(category, "IsHandActive", [hand] { return hand() && hand()->IsActive(); },
                   [hand](bool v) {
                       // Switching the hand on or off is the one setter that logs when there is no
                       // hand.
                       if (auto* h = hand())
                           h->SetIsActive(v);
                       else
                           core::Log::Error("Can't find FingerController instance in the scene! Drag it to under UI Canvas.");
                   }),
        FlagOption(category, "IsHandAlwaysActive", [hand] { return hand() && hand()->IsAlwaysActive(); },
                   [hand](bool v) { if (auto* h = hand()) h->SetIsAlwaysActive(v); }),
        NumberOption(category, "Scale", [hand] { return hand() ? hand()->Scale() : 1.0; },
                     [hand](double v) { if (auto* h = hand()) h->SetScale(static_cast<float>(v)); }, 0, 5),
        IntegerOption(category, "ImageIndex", [hand] { return hand() ? hand()->ImageIndex() : 0; },
                      [hand](int v) { if (auto* h = hand()) h->SetImageIndex(v); }),
        NumberOption(category, "HandRotation", [hand] { return hand() ? hand()->Rotation() : 0.0; },
                     [hand](double v) { if (auto* h = hand()) h->SetRotation(static_cast<float>(v)); }),
    };
}

} // namespace debug
