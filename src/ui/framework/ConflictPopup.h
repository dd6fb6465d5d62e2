#pragma once
// Asks which progress to keep when this device's progress conflicts with an account's: confirm keeps
// the device's (Local), reject loads the account's (Remote). The waiting caller's source gets the
// first choice; a source that already has an answer keeps it.
#include <memory>
#include <string>

#include "core/tasks/TaskCompletionSource.h"
#include "framework/common/CloudProgress.h"
#include "ui/framework/ConfirmationPopup.h"

namespace framework {

class ConflictPopup : public ConfirmationPopup {
public:
    static constexpr const char* Tag = "ConflictPopup";
    static constexpr const char* Title = "Progress Conflict Detected";
    static constexpr const char* Description =
        "Your local progress conflicts with a remote account. Please choose which one to load.";

    using Source = std::shared_ptr<core::TaskCompletionSource<CloudProgress>>;

    void Initialize(std::string conflictedSondelID, Source source);
    const std::string& ConflictedSondelID() const { return conflictedSondelID_; }

private:
    void Choose(CloudProgress progress, const char* logLine);

    std::string conflictedSondelID_;
    Source source_;
};

} // namespace framework
