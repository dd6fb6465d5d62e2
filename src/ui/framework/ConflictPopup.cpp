/*
 * Turns the two buttons of a confirmation into a CloudProgress answer. Initialize gives the base
 * class one action per button; a click runs Choose, which logs and completes the source, and then
 * the base handler closes the popup.
 */
#include "ui/framework/ConflictPopup.h"

#include "framework/logging/KorvelLog.h"

namespace framework {

void ConflictPopup::Initialize(std::string conflictedSondelID, Source source) {
    conflictedSondelID_ = std::move(conflictedSondelID);
    source_ = std::move(source);
    // The choices close the popup themselves, after answering.
    ConfirmationPopup::Initialize([this] { Choose(CloudProgress::Local, "User selected Local Progress"); },
                                  [this] { Choose(CloudProgress::Remote, "User selected Cloud Progress"); },
                                  std::string(Title), std::string(Description));
}

void ConflictPopup::Choose(CloudProgress progress, const char* logLine) {
    KorvelLog::Log(Tag, logLine);
    // With a null source the choice is only logged.
    if (source_) source_->TrySetResult(progress);
}

} // namespace framework
