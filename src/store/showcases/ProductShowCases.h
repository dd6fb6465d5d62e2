#pragma once
// The tiles of billing products: a bundle (name, gem amount, boosters, badges), its starter-pack form
// that folds away after it is bought, a gem pack, and the remove-ads tile that folds away once ads are
// gone (and never shows for a premium or VIP player).
#include <memory>
#include <string>
#include <vector>

#include "board/BoosterType.h"
#include "core/events/Subscription.h"
#include "engine/math/Color.h"
#include "engine/scene/ObjectRef.h"
#include "store/showcases/BaseShowCase.h"

namespace engine {
class LayoutElement;
class Text;
} // namespace engine
namespace economy {
struct RemoveAdsPurchaseSignal;
}

namespace store {

class BundleButton;
class GemButton;
class RemoveAdsButton;

// A booster of a bundle: its view and amount text, shown when the bundle has that booster.
struct BoosterTypeDetails {
    board::BoosterType boosterType = board::BoosterType::Arrow;
    engine::ObjectRef<engine::GameObject> view;
    engine::ObjectRef<engine::Text> amountText;
};
struct OfferTypeDetails {
    IAPShowCaseData::OfferType offerType = IAPShowCaseData::OfferType::None;
    engine::ObjectRef<engine::GameObject> offerVisual;
};
// The bundle name's font look for a background key.
struct BundleNameDetails {
    std::string nameType;
    engine::Color color;
};

// The product record of a tile, when the record is one.
class ProductShowCase : public BaseShowCase {
public:
    std::shared_ptr<IAPShowCaseData> iapShowCaseData;
    void CastData() override { iapShowCaseData = std::dynamic_pointer_cast<IAPShowCaseData>(ShowCaseData); }
};

class BundleShowCase : public ProductShowCase {
public:
    engine::ObjectRef<engine::Text> gemAmountTmp;
    engine::ObjectRef<engine::Text> bundleNameTMP;
    engine::ObjectRef<engine::GameObject> noAdsBadge;
    engine::ObjectRef<BundleButton> bundleButton;
    std::vector<KeyedVisual> iconTypeDetails;
    std::vector<KeyedVisual> backgroundTypeDetails;
    std::vector<KeyedVisual> headerTypeDetails;
    std::vector<OfferTypeDetails> offerTypeDetails;
    std::vector<BundleNameDetails> nameDetailsList;
    std::vector<BoosterTypeDetails> boosterTypeDetailsList;

    void Init() override;
    void SetBundleName();
    void SetGemAmount();
    void SetIconType();
    void SetBackgroundType();
    void SetHeaderType();
    void SetNameType();
    void SetOfferType();
    void SetBoosters();
    void SetNoAds();

protected:
    void OnDestroy() override;

private:
    core::Subscription localeChanged_;
};

class StarterPackShowCase : public BundleShowCase {
public:
    static constexpr float CloseDelay = 0.9f;
    engine::ObjectRef<engine::LayoutElement> layoutElement;

    void OnPurchaseCompleted(bool isSuccessful);
    void CloseButton(float duration);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    core::Subscription purchaseCompleted_;
};

class GemShowCase : public ProductShowCase {
public:
    engine::ObjectRef<GemButton> gemButton;
    engine::ObjectRef<engine::Text> gemAmountTMP;
    std::vector<KeyedVisual> backgroundTypeDetails;

    void Init() override;
    void SetDetails();
    void SetBackgroundType();
};

class RemoveAdsShowCase : public ProductShowCase {
public:
    static constexpr float CloseDuration = 0.35f;
    engine::ObjectRef<engine::LayoutElement> layoutElement;
    engine::ObjectRef<RemoveAdsButton> removeAdsButton;

    void Init() override;
    void OnRemoveAdsPurchased(const economy::RemoveAdsPurchaseSignal& signal);
    void CloseShowCase(float duration);

protected:
    void Start() override;
    void OnDisable() override;

private:
    core::Subscription removeAdsPurchased_;
};

// Shrinks a tile's height (and its layout entry's) to nothing over `duration` after `delay`, then hides it.
void FoldAway(engine::Component& tile, engine::LayoutElement* layoutElement, float delay, float duration);

} // namespace store
