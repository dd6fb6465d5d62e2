/*
 * Describes the store's content as sections keyed by type and binds it into a container. Templates
 * are registered first, existing bindings are kept, and the signals are declared only when the
 * container offers a signal bus.
 */
#include "store/StoreInstaller.h"

#include <memory>

#include "core/di/DiContainer.h"
#include "core/signals/SignalBus.h"
#include "store/StoreSignals.h"
#include "store/StoreTemplates.h"
#include "store/buttons/PurchaseClaims.h"
#include "store/model/StoreData.h"

namespace store {

StoreData MakeStoreData() {
    StoreData data;
    // Use the returned reference before the next call, as adding a section may move the earlier
    // ones.
    auto section = [&data](const char* type, std::vector<ShowCaseTemplateDetails> models) -> StoreSectionDetails& {
        data.storeSectionDetailsList.push_back({type, std::move(models), {}});
        return data.storeSectionDetailsList.back();
    };
    // Records whose template property says "starter" get the special tile; those without the
    // property use "default". A section type must match the one in the store settings, or
    // StoreHandler skips it.
    section("starterPack", {{"starter", templates::StarterPackShowCase}, {"default", templates::BundleShowCase}});
    section("bundlePack", {{"default", templates::BundleShowCase}});
    section("Gems", {{"default", templates::GemShowCase}});
    section("NoAds", {{"default", templates::RemoveAdsShowCase}});
    auto freeGems = std::make_shared<FreeGemShowCaseData>();
    freeGems->showCaseName = "freeGems";
    section("FreeGems", {{"default", templates::FreeGemShowCase}}).showCaseDataList.push_back(freeGems);
    return data;
}

void StoreInstaller::Install(core::DiContainer& container) {
    EnsureStoreTemplates();
    if (!container.HasBinding<StoreData>()) container.Bind<StoreData>().FromInstance(std::make_shared<StoreData>(MakeStoreData()));
    if (!container.HasBinding<PurchaseClaims>()) container.Bind<PurchaseClaims>().AsSingle();
    if (auto bus = container.TryResolve<core::SignalBus>()) {
        bus->DeclareSignal<HintPurchaseAttemptSignal>().OptionalSubscriber();
        bus->DeclareSignal<StoreAutoScrollCompleteSignal>().OptionalSubscriber();
    }
}

} // namespace store
