/*
 * Picks one localization key with the component's own generator and writes its translation into
 * the label; Construct has to come before Start, or the label stays untouched.
 */
#include "screens/splash/SplashScreenHandler.h"

#include "core/log/Log.h"
#include "engine/text/Text.h"
#include "foundation/localization/LocalizationService.h"

namespace screens {

void SplashScreenHandler::Construct(std::shared_ptr<foundation::LocalizationService> localizationService,
                                    std::optional<std::uint32_t> tipSeed) {
    localizationService_ = std::move(localizationService);
    if (tipSeed) random_.seed(*tipSeed);
}

void SplashScreenHandler::Start() {
    auto* text = loadingTipText.Get();
    // The check for an empty list also protects the range below: size() - 1 would wrap round to
    // the largest size_t.
    if (!text || loadingTips.empty() || !localizationService_) return;
    std::uniform_int_distribution<std::size_t> pick(0, loadingTips.size() - 1);
    const auto& key = loadingTips[pick(random_)];
    text->setText(localizationService_->GetLocalizedString(key, "UI"));
    core::Log::InfoF("SplashScreenHandler: loading tip {}", key);
}

} // namespace screens
