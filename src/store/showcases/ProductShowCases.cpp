/*
 * Fills the store's product tiles from their records and folds some of them away after a purchase.
 * CastData leaves a typed record, and Init hands its product to the button and its details to the
 * setters, which change nothing when the record is null. The starter pack waits for its own
 * button's result and the remove-ads tile for a signal; both then end in FoldAway, which animates
 * the height to zero before hiding the tile.
 */
#include "store/showcases/ProductShowCases.h"

#include <algorithm>

#include "core/signals/SignalBus.h"
#include "economy/EconomySignals.h"
#include "engine/scene/GameObject.h"
#include "engine/text/Text.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/Tween.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "framework/data/KorvelFrameworkData.h"
#include "store/buttons/StoreButtons.h"

namespace store {

void FoldAway(engine::Component& tile, engine::LayoutElement* layoutElement, float delay, float duration) {
    auto* rect = tile.gameObject().GetComponent<engine::RectTransform>();
    // The sequence runs on after this call returns, so its callbacks hold references they can test
    // instead of raw pointers to objects that may be gone.
    engine::ObjectRef<engine::GameObject> object(&tile.gameObject());
    engine::ObjectRef<engine::LayoutElement> layout(layoutElement);
    auto sequence = engine::Sequence::Create().SetTarget(&tile.gameObject());
    if (delay > 0) sequence.AppendInterval(delay);
    // The width is kept and only the height goes to zero.
    if (rect) sequence.Append(engine::DOSizeDelta(*rect, {rect->sizeDelta().x, 0}, duration));
    if (layoutElement) {
        auto height = engine::Tween::To([layout] { return layout ? layout->preferredHeight() : 0.0f; },
                                        [layout](float value) {
                                            if (layout) layout->setPreferredHeight(value);
                                        },
                                        0.0f, duration);
        // Join plays the layout height alongside the size tween, so the neighbouring tiles close
        // up as this one shrinks. Without a rect there is no tween to join, and the height gets
        // its own step.
        if (rect)
            sequence.Join(height);
        else
            sequence.Append(height);
    }
    // Runs last; with neither a rect nor a layout element the tile is simply hidden after the
    // delay.
    sequence.AppendCallback([object] {
        if (object) object->SetActive(false);
    });
}

// ---- bundle

void BundleShowCase::Init() {
    // A null record passes a null definition, so the button does not keep the product of an
    // earlier record.
    if (auto* button = bundleButton.Get()) button->SetIAPPDefinition(iapShowCaseData ? iapShowCaseData->ProductDefinition() : nullptr);
    SetBundleName();
    SetGemAmount();
    SetIconType();
    SetBackgroundType();
    SetHeaderType();
    SetNameType();
    SetOfferType();
    SetBoosters();
    SetNoAds();
    // SetData can run Init again, and the last test then keeps the existing subscription. Only the
    // name is refreshed, as it is the one text here that goes through Localized.
    if (SignalBus && SignalBus->IsDeclared<foundation::LocaleChangedSignal>() && !localeChanged_)
        localeChanged_ = SignalBus->Subscribe<foundation::LocaleChangedSignal>([this] { SetBundleName(); });
}

void BundleShowCase::OnDestroy() {
    localeChanged_.Reset();
    ProductShowCase::OnDestroy();
}

void BundleShowCase::SetBundleName() {
    if (!iapShowCaseData) return;
    if (auto* label = bundleNameTMP.Get()) label->setText(Localized(iapShowCaseData->GetLocalizationKey()));
}

void BundleShowCase::SetGemAmount() {
    if (!iapShowCaseData) return;
    if (auto* label = gemAmountTmp.Get()) label->setText("x" + std::to_string(iapShowCaseData->GetGemAmount()));
}

void BundleShowCase::SetIconType() {
    if (iapShowCaseData) ShowKeyed(iconTypeDetails, iapShowCaseData->GetIconType());
}

void BundleShowCase::SetBackgroundType() {
    if (iapShowCaseData) ShowKeyed(backgroundTypeDetails, iapShowCaseData->GetBackgroundType());
}

void BundleShowCase::SetHeaderType() {
    if (iapShowCaseData) ShowKeyed(headerTypeDetails, iapShowCaseData->GetHeaderType());
}

void BundleShowCase::SetNameType() {
    if (!iapShowCaseData || nameDetailsList.empty()) return;
    const std::string key = iapShowCaseData->GetBackgroundType();
    const auto it = std::find_if(nameDetailsList.begin(), nameDetailsList.end(),
                                 [&key](const BundleNameDetails& details) { return details.nameType == key; });
    // The colour is looked up by the background key. An unknown key takes the first entry, so the
    // order of the list matters; an empty list has already returned above.
    const auto& details = it != nameDetailsList.end() ? *it : nameDetailsList.front();
    if (auto* label = bundleNameTMP.Get()) label->setColor(details.color);
}

void BundleShowCase::SetOfferType() {
    if (!iapShowCaseData) return;
    const auto offer = iapShowCaseData->GetOfferType();
    for (auto& details : offerTypeDetails)
        if (auto* visual = details.offerVisual.Get()) visual->SetActive(details.offerType == offer);
}

void BundleShowCase::SetBoosters() {
    if (!iapShowCaseData) return;
    const auto boosters = iapShowCaseData->GetBoosters();
    for (auto& details : boosterTypeDetailsList) {
        // Each view is set either way, so a booster missing from the record is hidden. A record
        // with only 2 Arrow boosters shows that view with "x2" and hides the views of other types.
        // If a type is listed twice, the first amount is shown.
        const auto it = std::find_if(boosters.begin(), boosters.end(), [&details](const auto& booster) {
            return booster.boosterType == details.boosterType;
        });
        if (auto* view = details.view.Get()) view->SetActive(it != boosters.end());
        if (it != boosters.end())
            if (auto* label = details.amountText.Get()) label->setText("x" + std::to_string(it->amount));
    }
}

void BundleShowCase::SetNoAds() {
    if (!iapShowCaseData) return;
    auto product = iapShowCaseData->ProductDefinition();
    // A record without a product hides the badge too.
    if (auto* badge = noAdsBadge.Get()) badge->SetActive(product && product->IsRemovesAds());
}

// ---- starter pack

void StarterPackShowCase::OnEnable() {
    BundleShowCase::OnEnable();
    // Listens only while the tile is enabled; OnDisable drops the subscription, and the next
    // OnEnable makes a new one.
    if (auto* button = bundleButton.Get())
        purchaseCompleted_ = button->AddPurchaseCompletedAction([this](bool ok) { OnPurchaseCompleted(ok); });
}

void StarterPackShowCase::OnDisable() {
    purchaseCompleted_.Reset();
    BundleShowCase::OnDisable();
}

void StarterPackShowCase::OnPurchaseCompleted(bool isSuccessful) {
    if (isSuccessful) CloseButton(RemoveAdsShowCase::CloseDuration);
}

// The delay of 0.9 seconds comes before the fold, so with the 0.35 seconds passed after a purchase
// the tile is hidden about 1.25 seconds after the purchase completes.
void StarterPackShowCase::CloseButton(float duration) { FoldAway(*this, layoutElement.Get(), CloseDelay, duration); }

// ---- gems

void GemShowCase::Init() {
    if (auto* button = gemButton.Get()) button->SetIAPPDefinition(iapShowCaseData ? iapShowCaseData->ProductDefinition() : nullptr);
    SetDetails();
    SetBackgroundType();
}

void GemShowCase::SetDetails() {
    if (!iapShowCaseData) return;
    if (auto* label = gemAmountTMP.Get()) label->setText("x" + std::to_string(iapShowCaseData->GetGemAmount()));
}

void GemShowCase::SetBackgroundType() {
    if (iapShowCaseData) ShowKeyed(backgroundTypeDetails, iapShowCaseData->GetBackgroundType());
}

// ---- remove ads

void RemoveAdsShowCase::Init() {
    if (auto* button = removeAdsButton.Get())
        button->SetIAPPDefinition(iapShowCaseData ? iapShowCaseData->ProductDefinition() : nullptr);
    // Hidden at once, with no animation; the fold is kept for a purchase signal that arrives
    // later.
    if (framework::KorvelFrameworkData::IsPremium() || framework::KorvelFrameworkData::IsVip())
        gameObject().SetActive(false);
}

void RemoveAdsShowCase::Start() {
    ProductShowCase::Start();
    if (SignalBus && SignalBus->IsDeclared<economy::RemoveAdsPurchaseSignal>())
        removeAdsPurchased_ =
            SignalBus->Subscribe<economy::RemoveAdsPurchaseSignal>(this, &RemoveAdsShowCase::OnRemoveAdsPurchased);
}

void RemoveAdsShowCase::OnDisable() {
    removeAdsPurchased_.Reset();
    ProductShowCase::OnDisable();
}

void RemoveAdsShowCase::OnRemoveAdsPurchased(const economy::RemoveAdsPurchaseSignal&) { CloseShowCase(CloseDuration); }

// No delay here, unlike the starter pack: the fold starts as soon as the signal arrives.
void RemoveAdsShowCase::CloseShowCase(float duration) { FoldAway(*this, layoutElement.Get(), 0, duration); }

} // namespace store
