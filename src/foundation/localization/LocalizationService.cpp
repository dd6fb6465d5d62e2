/*
 * Picks the language at construction, switches it through LocalizationSettings and passes text
 * lookups on to it. Every switch runs through SetLocale, which waits for the settings, selects the
 * locale, and only then updates the two codes kept here. SaveCurrentLocale stores whatever code is
 * current, so it must follow a completed switch.
 */
#include "foundation/localization/LocalizationService.h"

#include <stdexcept>

#include <fmt/format.h>

#include "core/log/Log.h"
#include "engine/app/Application.h"
#include "engine/prefs/PlayerPrefs.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/utils/NumberFormatting.h"

namespace foundation {

LocalizationService::LocalizationService(std::shared_ptr<core::SignalBus> signalBus,
                                         std::shared_ptr<LocalizationSettings> settings)
    : signalBus_(std::move(signalBus)), settings_(std::move(settings)) {
    if (engine::PlayerPrefs::HasKey(LangPreferenceKey)) {
        auto stored = engine::PlayerPrefs::GetString(LangPreferenceKey);
        // The code is checked before the switch because the task is forgotten: a failure inside
        // SetLocale could not lead back to the device language.
        if (!stored.empty() && HasLocale(stored)) {
            SetLocale(std::move(stored)).Forget();
            return;
        }
        core::Log::WarningF("Localization: stored language \"{}\" is not offered; using the device language",
                            stored);
    }
    SetFromDeviceLocale();
}

LocalizationService::~LocalizationService() {
    // Cancels the token held by a SetLocale that is still waiting for the settings, since that
    // coroutine uses members of this object when it resumes.
    lifetime_.Cancel();
}

core::Task<void> LocalizationService::SetLocale(std::string localeCode) {
    auto token = lifetime_.Token();
    co_await settings_->WaitForInitialization(token);
    // Throws for a code no locale has: the task fails before the codes change.
    settings_->SelectLocale(localeCode);
    // Only the last switch is remembered: going from "en" to "fr" to "de" leaves "fr" here, even
    // if "fr" was never saved. Selecting the same locale twice makes both codes equal.
    preLocaleCode_ = currentLocaleCode_;
    currentLocaleCode_ = localeCode;
}

std::string LocalizationService::LocaleCodeForLanguage(engine::SystemLanguage language) {
    switch (language) {
    case engine::SystemLanguage::French:
        return "fr";
    case engine::SystemLanguage::German:
        return "de";
    case engine::SystemLanguage::Italian:
        return "it";
    case engine::SystemLanguage::Portuguese:
        return "pt";
    case engine::SystemLanguage::Spanish:
        return "es";
    default:
        return "en";
    }
}

// If the project does not offer the device's language, the task fails and nothing is selected;
// lookups then use the fallback locale.
void LocalizationService::SetFromDeviceLocale() {
    SetLocale(LocaleCodeForLanguage(engine::Application::systemLanguage())).Forget();
}

void LocalizationService::SaveCurrentLocale() {
    // The preference is written before the signal goes out, so a listener that reads it finds the
    // new code.
    engine::PlayerPrefs::SetString(LangPreferenceKey, currentLocaleCode_);
    engine::PlayerPrefs::Save();
    if (!signalBus_->IsDeclared<LocaleChangedSignal>())
        core::Log::Warning("Localization: LocaleChangedSignal is not declared; the change reaches no one");
    signalBus_->TryFire(LocaleChangedSignal{preLocaleCode_, currentLocaleCode_});
}

bool LocalizationService::HasLocale(const std::string& localeCode) const {
    return settings_->HasLocale(localeCode);
}

std::vector<std::string> LocalizationService::GetAvailableLocaleCodes() const {
    return settings_->AvailableLocaleCodes();
}

std::string LocalizationService::GetLocalizedString(const std::string& textId,
                                                    const std::string& tableId) const {
    // The settings take the table first and the key second, the reverse of this method; both are
    // strings, so the compiler cannot catch a swap.
    return settings_->GetLocalizedString(tableId, textId);
}

std::string LocalizationService::GetLocalizedStringWithArguments(const std::string& textId,
                                                                 const std::string& tableId,
                                                                 const FormatArguments& args) const {
    // Passing the address makes the settings format the text even when the list is empty, whereas
    // GetLocalizedString returns it as written.
    return settings_->GetLocalizedString(tableId, textId, &args);
}

// Before the first switch completes the code is empty and the English form is used, as for any
// code not listed here.
std::string LocalizationService::GetOrdinalNumberLocale(int number) const {
    const auto& code = currentLocaleCode_;
    if (code == "fr") return fmt::format("{}{}", number, number == 1 ? "er" : "e");
    if (code == "de") return fmt::format("{}.", number);
    if (code == "it" || code == "pt" || code == "es") return fmt::format("{}°", number);
    return GetOrderText(number);
}

} // namespace foundation
