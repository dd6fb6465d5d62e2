/*
 * Drives the consent dialog in a loop until the player accepts or the consent no longer needs an
 * answer, and opens the addresses of the consent's sections. Each pass takes a new adapter, and
 * both the need for the dialog and the section links come from the consents service.
 */
#include "privacy/GdprService.h"

#include <stdexcept>

#include "core/tasks/Combinators.h"
#include "engine/app/Application.h"
#include "privacy/ConsentExtensions.h"
#include "privacy/IDialogPresenter.h"

namespace framework::privacy {

core::Task<bool> CustomGdprDialogAdapter::InitializeAsync() {
    // A consent that is not found counts as not needing the dialog, the same as an answered one.
    const auto consent = consentsService_->GetConsent(ConsentId);
    return core::Tasks::FromResult(consent && consent->Answer == Sondel::ConsentRecords::Answer::NotAnswered);
}

core::Task<bool> CustomGdprDialogAdapter::ShowAsync() {
    if (!container_) throw std::logic_error("The consent dialog has no container to come from");
    auto presenter = container_->Resolve<IGdprPresenter>();
    auto showing = presenter->ShowWithResultAsync();
    const bool accepted = co_await showing;
    co_return accepted;
}

core::Task<void> GdprService::StartAsync() {
    for (;;) {
        auto adapter = factory_->Create();
        auto initializing = core::Tasks::Timeout(adapter->InitializeAsync(), TimeLimitSeconds);
        const bool needed = co_await initializing;
        if (!needed) co_return;
        auto showing = adapter->ShowAsync();
        const bool accepted = co_await showing;
        // If the consent is still unanswered, the next pass shows a new dialog; if it was answered
        // meanwhile, the loop ends there.
        if (!accepted) continue; // back from the options page: look at the consent again
        auto answering = core::Tasks::Timeout(
            consentsService_->UpdateAnswerAsync(ConsentId, Sondel::ConsentRecords::Answer::Yes), TimeLimitSeconds);
        co_await answering;
        co_return;
    }
}

void GdprService::OpenSection(const char* sectionId) {
    const std::string url = ConsentExtensions::GetSectionUrl(consentsService_->GetConsent(ConsentId), sectionId);
    // An unknown consent or section gives an empty address, and then nothing is opened.
    if (!url.empty()) engine::Application::OpenURL(url);
}

void GdprService::RedirectToPrivacy() {
    OpenSection(SectionPrivacy);
}

void GdprService::RedirectToOptions() {
    OpenSection(SectionOptions);
}

} // namespace framework::privacy
