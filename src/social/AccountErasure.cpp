/*
 * Deletes a player's data in a fixed order: profile document, league record, account, then this
 * device's data. The first step that fails ends the run, and what was deleted before it stays
 * deleted. Each remote step has a time limit and is settled into a result, so its errors turn into
 * an outcome for the caller. Restarting the game is a separate call that erasing does not make.
 */
#include "social/AccountErasure.h"

#include "cloud/IUserController.h"
#include "cloud/auth/IAuthenticationService.h"
#include "core/log/Log.h"
#include "core/tasks/Combinators.h"
#include "core/tasks/Settle.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/application/ApplicationService.h"
#include "foundation/save/SaveService.h"
#include "leagues/ILeaderboardService.h"
#include "services/firebase/Firestore.h"
#include "social/SocialPorts.h"

namespace social {

// The leaderboard and the restarter may be null and are checked before use. The other three are
// used without a check, so they must be given.
AccountErasure::AccountErasure(std::shared_ptr<cloud::IAuthenticationService> authentication,
                               std::shared_ptr<cloud::IUserController> userController,
                               std::shared_ptr<leagues::ILeaderboardService> leaderboard,
                               std::shared_ptr<foundation::SaveService> saveService,
                               std::shared_ptr<IGameRestarter> restarter)
    : authentication_(std::move(authentication)), userController_(std::move(userController)),
      leaderboard_(std::move(leaderboard)), saveService_(std::move(saveService)), restarter_(std::move(restarter)) {}

core::Task<ErasureOutcome> AccountErasure::Erase() {
    auto current = authentication_->CurrentUser();
    if (!current || !current->User()) {
        core::Log::Warning("Erasure: nobody is signed in; nothing is erased");
        co_return ErasureOutcome::NoUser;
    }
    // Taken as a copy up front, so it does not depend on the user object during the deletions.
    const std::string id = current->Id();
    if (!foundation::ApplicationService::HasInternetReachability()) {
        core::Log::Warning("Erasure: no network; nothing is erased");
        co_return ErasureOutcome::Failed;
    }
    // 1. The profile document, while the account may still delete it.
    auto deleteProfile = core::Tasks::Timeout(userController_->DeleteUserData(id), StepTimeLimitSeconds);
    // Settle turns an exception or a timeout into a failed result, so the code goes on to the
    // check below instead of leaving the coroutine.
    auto profile = co_await core::Tasks::Settle(std::move(deleteProfile));
    if (!profile) {
        core::Log::Error("Erasure: the profile document could not be deleted: " + profile.ErrorText());
        co_return ErasureOutcome::Failed;
    }
    core::Log::Info("Erasure: the profile document is deleted");
    // 2. The league room record.
    if (leaderboard_) {
        auto deleteRecord = core::Tasks::Timeout(leaderboard_->DeleteUserRecord(), StepTimeLimitSeconds);
        auto record = co_await core::Tasks::Settle(std::move(deleteRecord));
        // This step can fail in two ways: the task itself fails, or it finishes and answers false.
        if (!record || !record.Value()) {
            core::Log::Error("Erasure: the league room record could not be deleted " + record.ErrorText());
            co_return ErasureOutcome::Failed;
        }
        core::Log::Info("Erasure: the league room record is deleted");
    }
    // 3. The account.
    auto deleteAccount = core::Tasks::Timeout(authentication_->DeleteAccount(), StepTimeLimitSeconds);
    auto account = co_await core::Tasks::Settle(std::move(deleteAccount));
    if (!account) {
        // A refusal because the sign-in is too old is told apart only by its message text. By then
        // the profile and any league record are already deleted, so only the account and the local
        // data are left.
        const std::string reason = account.ErrorText();
        core::Log::Error("Erasure: the account could not be deleted: " + reason);
        co_return reason.find(SensitiveOperationText) != std::string::npos ? ErasureOutcome::SignInTooOld
                                                                           : ErasureOutcome::Failed;
    }
    // The service ends the deletion whatever its outcome: only a forgotten user means it went through.
    if (auto after = authentication_->CurrentUser(); after && after->User()) {
        core::Log::Error("Erasure: the account could not be deleted");
        co_return ErasureOutcome::Failed;
    }
    core::Log::Info("Erasure: the account is deleted");
    // 4. This device's data.
    DeleteLocalData();
    // Reached only when the account is gone, so a run that failed earlier has left the save file
    // and the preferences alone.
    co_return ErasureOutcome::Erased;
}

// Cloud copies that cannot be cleared cause only a warning; the save and the preferences are
// deleted all the same.
void AccountErasure::DeleteLocalData() {
    // The device's copies of the erased profile go with the rest of its data.
    if (!services::firebase::FirebaseFirestore::ClearPersistence())
        core::Log::Warning("Erasure: this device's cloud copies could not be cleared");
    saveService_->DeleteSave(true);
    engine::PlayerPrefs::DeleteAll();
    // Writes the emptied preferences out now instead of leaving it to a later save.
    engine::PlayerPrefs::SaveNow();
    core::Log::Info("Erasure: the save file and the preferences are deleted");
}

// Without a restarter this only logs, and the running game keeps whatever it already holds in
// memory.
void AccountErasure::RestartClean() {
    if (!restarter_) {
        core::Log::Warning("Erasure: no restart is bound; the game goes on until it is started again");
        return;
    }
    core::Log::Info("Erasure: the game starts again as a new player");
    restarter_->Restart();
}

} // namespace social
