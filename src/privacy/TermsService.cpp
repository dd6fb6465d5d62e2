/*
 * Asks for the terms in a loop until the SDK reports them accepted, then stores the yes through
 * the consents service. Each round makes a new dialog, initialises it to learn the state, and
 * shows it only if the terms are still open.
 */
#include "privacy/TermsService.h"

#include "engine/app/Application.h"
#include "framework/sondel/SondelErrors.h"
#include "privacy/ConsentExtensions.h"

namespace framework::privacy {

using State = Sondel::TosDialog::TosState;

core::Task<void> TermsService::StartAsync() {
    co_await ProcessToSApprovalAsync();
}

core::Task<void> TermsService::ProcessToSApprovalAsync() {
    for (;;) {
        if (accepted_) co_return;
        auto dialog = factory_->Create();
        auto initializing = dialog->InitializeAsync();
        const State initial = co_await initializing;
        // Accepted earlier: nothing is shown and no answer is written. The flag stays false, so a
        // later start asks the SDK again.
        if (initial == State::TosStateAccepted) co_return;
        auto showing = dialog->ShowAsync();
        const State shown = co_await showing;
        if (shown == State::TosStateNotAccepted) continue; // the player read the terms: ask again
        // Another state, such as TosStateUnknown, ends the loop with an exception; asking again
        // could repeat forever with a dialog that cannot run.
        if (shown != State::TosStateAccepted)
            throw Sondel::ArgumentOutOfRangeException("state", std::string("The terms dialog ended with ") +
                                                                   Sondel::ToString(shown));
        accepted_ = true;
        auto answering = consentsService_->UpdateAnswerAsync(TosConstants::TosId, Sondel::ConsentRecords::Answer::Yes);
        co_await answering;
        co_return;
    }
}

void TermsService::RedirectToTermsOfService() {
    const std::string url =
        ConsentExtensions::GetSectionUrl(consentsService_->GetConsent(TosConstants::TosId), TosConstants::TosButtonLinkSectionId);
    if (!url.empty()) engine::Application::OpenURL(url);
}

} // namespace framework::privacy
