// The store builder fills its view from the remote sections, the store's content and the catalog: the
// lite store first (named products, or the first still for sale), the full store on more offers.
#include <gtest/gtest.h>

#include "StoreRig.h"
#include "core/json/Json.h"
#include "store/StoreHandler.h"
#include "store/StoreInstaller.h"
#include "store/StoreTemplates.h"
#include "store/model/StoreData.h"
#include "store/showcases/BaseShowCase.h"
#include "ui/buttons/BaseButton.h"

namespace {

using framework::billing::ProductItems;
using framework::billing::ProductProperties;

// Store views are built from settings published as JSON, and the names of the resulting tiles are
// compared in order. The settings must be published before the view is built and injected, and the
// frames that follow give it time to create its tiles. The catalog, the purchased products and
// billing's readiness decide which tiles a section yields. Later steps act on the same handler, so
// they also show that a rebuild replaces the old tiles.
class StoreBuilderTest : public storetest::StoreRig {
protected:
    StoreBuilderTest() {
        billing->catalog.push_back(std::make_shared<storetest::PricedProduct>(
            "starterPack", ProductItems{{"gem", 250}},
            ProductProperties{{"type", "starterPack"}, {"template", "starter"}, {"isSinglePurchase", "false"}}, "$1.99",
            1.99f));
        store::StoreInstaller::Install(*container);
    }
    store::StoreHandler& Build(const std::string& settings) {
        PublishConfigs({{"StoreSettings", settings}});
        auto& handler = store::BuildStoreView(canvas->transform());
        foundation::InjectTreeFrom(handler.gameObject(), *container);
        RunFrames(3);
        return handler;
    }
    static std::vector<std::string> Tiles(const store::StoreHandler& handler) {
        std::vector<std::string> out;
        for (const auto& tile : handler.ShowCases())
            if (tile) out.push_back(tile->ShowCaseData->GetName());
        return out;
    }
    static bool MoreOffers(const store::StoreHandler& handler) {
        // A view without the button counts as offering nothing more, the same as a view whose
        // button is switched off.
        return handler.moreOffersButton && handler.moreOffersButton->gameObject().activeSelf();
    }
};

TEST_F(StoreBuilderTest, TheLiteStoreShowsNamedProductsInListOrderOrTheFirstStillForSale) {
    auto& handler = Build(R"({"storeSectionsLite":[
        {"sectionType":"Gems","priceDirection":0,"products":["gems_medium","gems_small"]},
        {"sectionType":"starterPack","priceDirection":0},
        {"sectionType":"Gems","priceDirection":1,"products":["nothing"]}],
      "storeSections":[{"sectionType":"NoAds","priceDirection":0}]})");
    // The first section names gems_medium first, but direction 0 puts the cheaper gems_small
    // ahead. The last section names a product that matches nothing, so it falls back to its first
    // product for sale, which with direction 1 is gems_medium.
    EXPECT_EQ(Tiles(handler), (std::vector<std::string>{"gems_small", "gems_medium", "starterPack", "gems_medium"}));
    EXPECT_TRUE(handler.IsLite());
    EXPECT_TRUE(MoreOffers(handler));
    EXPECT_FALSE(handler.loading->activeSelf());

    // A one-time product once bought is never built, whatever its flag's value says.
    data->SetItemPurchased("starterPack");
    // The starterPack section has nothing left for sale after the rebuild, so it yields no tile,
    // and its neighbours close up.
    handler.TryPrepareStore(true);
    RunFrames(3);
    EXPECT_EQ(Tiles(handler), (std::vector<std::string>{"gems_small", "gems_medium", "gems_medium"}));
}

TEST_F(StoreBuilderTest, AnEmptyLiteStoreFallsBackToTheFullStoreAndMoreOffersRebuildsIt) {
    auto& empty = Build(R"({"storeSectionsLite":[{"sectionType":"Missing","priceDirection":0}],
      "storeSections":[{"sectionType":"NoAds","priceDirection":0},{"sectionType":"Gems","priceDirection":1}]})");
    // The lite section matches no product, so the lite store would be empty and the full one is
    // built at once. There, Gems gives all its products and not just the first, dearest first with
    // direction 1.
    EXPECT_EQ(Tiles(empty), (std::vector<std::string>{"remove-ads", "gems_medium", "gems_small"}));
    EXPECT_FALSE(empty.IsLite());
    EXPECT_FALSE(MoreOffers(empty));

    auto& handler = Build(R"({"storeSectionsLite":[{"sectionType":"Gems","priceDirection":0}],
      "storeSections":[{"sectionType":"starterPack","priceDirection":0},{"sectionType":"bundlePack","priceDirection":0},
                       {"sectionType":"Gems","priceDirection":0},{"sectionType":"NoAds","priceDirection":0},
                       {"sectionType":"FreeGems","priceDirection":0}]})");
    // Without named products, a lite section shows a single tile, here the cheapest of its type.
    EXPECT_EQ(Tiles(handler), std::vector<std::string>{"gems_small"});
    handler.OnMoreOffersButtonClicked();
    // A second press while the first build still waits leaves one full store.
    handler.OnMoreOffersButtonClicked();
    RunFrames(2);
    // Two builds that both added their tiles would list these six names twice.
    EXPECT_EQ(Tiles(handler),
              (std::vector<std::string>{"starterPack", "bundlePack", "gems_small", "gems_medium", "remove-ads", "freeGems"}));
    EXPECT_FALSE(MoreOffers(handler));
    // The fifth tile slides in from x = 1100 after 0.4 s.
    auto* card = handler.ShowCases()[4]->transform().GetChild(0).gameObject().GetComponent<engine::RectTransform>();
    // The tile's first child moves, not the tile. Two frames after the build the slide's delay is
    // still running, so the card stands exactly at its start.
    EXPECT_FLOAT_EQ(card->anchoredPosition().x, store::StoreHandler::SlideFrom);
    RunSeconds(1.0);
    EXPECT_NEAR(card->anchoredPosition().x, 0, 0.5);
}

TEST_F(StoreBuilderTest, WhileBillingIsNotReadyTheStoreWaitsWithItsIndicator) {
    billing->ready = false;
    auto& handler = Build(R"({"storeSectionsLite":[{"sectionType":"Gems","priceDirection":0}]})");
    EXPECT_TRUE(handler.ShowCases().empty());
    EXPECT_TRUE(handler.loading->activeSelf());
    billing->ready = true;
    // Nothing asks the store to build again: it has to notice by itself, within two frames, that
    // billing has become ready.
    RunFrames(2);
    EXPECT_EQ(Tiles(handler), std::vector<std::string>{"gems_small"});
}

} // namespace
