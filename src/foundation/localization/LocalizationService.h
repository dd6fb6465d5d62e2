#pragma once
// The game's language: chosen at start from the player's last confirmed choice ("Lang") or the
// device language, switched by the language chooser, and used to look up every text by key and table
// (almost all of them in "UI"). A switch is forgotten at the next start unless SaveCurrentLocale
// confirms it; only that stores the choice and fires LocaleChangedSignal.
#include <memory>
#include <string>
#include <vector>

#include "core/di/Inject.h"
#include "core/signals/SignalBus.h"
#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"
#include "engine/app/SystemLanguage.h"
#include "foundation/localization/LocalizationSettings.h"
#include "foundation/localization/SmartFormat.h"

namespace foundation {

class LocalizationService {
public:
    static constexpr const char* LangPreferenceKey = "Lang";

    using Inject = core::Deps<core::SignalBus, LocalizationSettings>;
    // Chooses the start language at once (the switch itself completes when the package is ready).
    LocalizationService(std::shared_ptr<core::SignalBus> signalBus,
                        std::shared_ptr<LocalizationSettings> settings);
    ~LocalizationService();
    LocalizationService(const LocalizationService&) = delete;
    LocalizationService& operator=(const LocalizationService&) = delete;

    // Empty until the first switch has completed.
    const std::string& CurrentLocaleCode() const { return currentLocaleCode_; }
    const std::string& PreLocaleCode() const { return preLocaleCode_; }

    // Started without waiting by its callers. An unknown code fails the task and leaves both codes as
    // they were; nothing is stored and no signal is fired.
    core::Task<void> SetLocale(std::string localeCode);
    void SetFromDeviceLocale();
    // Stores the current code under "Lang", saves the preferences and fires LocaleChangedSignal.
    void SaveCurrentLocale();

    bool HasLocale(const std::string& localeCode) const;
    std::vector<std::string> GetAvailableLocaleCodes() const;

    std::string GetLocalizedString(const std::string& textId, const std::string& tableId) const;
    std::string GetLocalizedStringWithArguments(const std::string& textId, const std::string& tableId,
                                                const FormatArguments& args) const;
    // 1er/2e, 3., 3°, or the English 1st/2nd/3rd/4th, by the current locale.
    std::string GetOrdinalNumberLocale(int number) const;

    // French -> "fr", German -> "de", Italian -> "it", Portuguese -> "pt", Spanish -> "es", else "en".
    static std::string LocaleCodeForLanguage(engine::SystemLanguage language);

    const std::shared_ptr<LocalizationSettings>& settings() const { return settings_; }

private:
    std::shared_ptr<core::SignalBus> signalBus_;
    std::shared_ptr<LocalizationSettings> settings_;
    std::string currentLocaleCode_;
    std::string preLocaleCode_;
    core::CancellationTokenSource lifetime_;
};

} // namespace foundation
