#include "screens/splash/SplashScreenHandler.h"

#include "core/log/Log.h"
#include "engine/random/Random.h"
#include "engine/text/Text.h"
#include "foundation/localization/LocalizationService.h"

namespace screens {

void SplashScreenHandler::Construct(std::shared_ptr<foundation::LocalizationService> localizationService) {
    localizationService_ = std::move(localizationService);
}

void SplashScreenHandler::Start() {
    auto* text = loadingTipText.Get();
    if (!text || loadingTips.empty() || !localizationService_) return;
    const int count = static_cast<int>(loadingTips.size());
    const auto& key = loadingTips[static_cast<std::size_t>(engine::Random::Range(0, count))];
    text->setText(localizationService_->GetLocalizedString(key, "UI"));
    core::Log::InfoF("SplashScreenHandler: loading tip {}", key);
}

} // namespace screens
