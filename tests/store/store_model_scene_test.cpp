// The store's records: a section lists its products by reference price, then its fixed tiles; tiles
// read the template, icon, offer and boosters of their product.
#include <gtest/gtest.h>

#include "StoreRig.h"
#include "billing/IBillingProvider.h"
#include "store/model/StoreData.h"

namespace {

using framework::billing::ProductItems;
using framework::billing::ProductProperties;
using store::IAPShowCaseData;

// Section and tile records are filled by hand and read back, without building a view. Products go
// into billing's catalog, which a section searches by type and sorts by price before it adds its
// fixed tiles. A product record takes its look from the product's properties, with defaults for
// missing or unusable values, while the free gem record reads the published settings instead.
class StoreModelTest : public storetest::StoreRig {
protected:
    std::shared_ptr<storetest::PricedProduct> Add(const std::string& id, float price, ProductProperties properties,
                                                  ProductItems items = {}) {
        auto product = std::make_shared<storetest::PricedProduct>(id, std::move(items), std::move(properties), "$", price);
        billing->catalog.push_back(product);
        return product;
    }
    std::vector<std::string> Names(const store::StoreSectionDetails& section, int direction) {
        std::vector<std::string> out;
        for (const auto& record : section.GetShowCaseDataList(direction, *billing)) out.push_back(record->GetName());
        return out;
    }
};

TEST_F(StoreModelTest, ASectionListsItsProductsByReferencePriceThenItsFixedTiles) {
    // The rig's own products would otherwise mix with the four below, whose order is what matters.
    billing->catalog.clear();
    auto add = [this](const std::string& id, float price) {
        billing->catalog.push_back(std::make_shared<storetest::PricedProduct>(id, ProductItems{}, ProductProperties{{"type", "Gems"}}, "$", price));
    };
    // The products are added out of price order, and b and c cost the same, so both the sorting
    // and the handling of ties can be seen.
    add("b", 4.99f);
    add("a", 0.99f);
    add("c", 4.99f);
    add("d", 9.99f);
    billing->catalog.push_back(std::make_shared<storetest::PricedProduct>("other", ProductItems{}, ProductProperties{{"type", "NoAds"}}, "$", 1));
    store::StoreSectionDetails section{"Gems", {}, {}};
    auto fixed = std::make_shared<store::DefaultShowCaseData>();
    fixed->showCaseName = "fixed";
    // The null entry and the record without a product must both be dropped, which leaves "fixed"
    // as the one tile after the products.
    section.showCaseDataList = {fixed, nullptr, std::make_shared<IAPShowCaseData>()};
    const struct {
        int direction;
        std::vector<std::string> names;
    } cases[] = {{0, {"a", "b", "c", "d", "fixed"}}, {1, {"d", "b", "c", "a", "fixed"}}, {-1, {"d", "b", "c", "a", "fixed"}}};
    // Direction 0 sorts upwards, and both 1 and -1 sort downwards. Equal prices keep their catalog
    // order either way: downwards gives d, b, c, a, where simply reversing the upward list would
    // give d, c, b, a.
    for (const auto& c : cases) EXPECT_EQ(Names(section, c.direction), c.names) << c.direction;
    // A type without products is no error: the section still lists its fixed tiles.
    store::StoreSectionDetails empty{"Nothing", {}, {fixed}};
    EXPECT_EQ(Names(empty, 0), std::vector<std::string>{"fixed"});
}

TEST_F(StoreModelTest, ATemplateKeyFallsBackToDefaultAndThenToNone) {
    store::StoreSectionDetails section{"Gems", {{"default", "D"}, {"big", "B"}}, {}};
    EXPECT_EQ(section.ModelFor("big")->model, "B");
    EXPECT_EQ(section.ModelFor("missing")->model, "D");
    section.templateDetailsList = {{"big", "B"}};
    // Without a "default" entry there is nothing to fall back to and the result is null, so a
    // caller has to check it before use.
    EXPECT_EQ(section.ModelFor("missing"), nullptr);
}

TEST_F(StoreModelTest, AProductRecordReadsItsPresentationFromTheProduct) {
    struct Case {
        ProductProperties properties;
        IAPShowCaseData::OfferType offer;
        std::string icon, localizationKey;
    };
    // An offer type is matched by its exact name or by its number: "MostPopular" and "2" give the
    // same offer, while "mostpopular" gives None. An empty icon or localization key counts as
    // missing, so the icon becomes "default" and the key becomes the product's id, "p".
    const Case cases[] = {
        {{{"offerType", "MostPopular"}, {"icon", "gems_big"}}, IAPShowCaseData::OfferType::MostPopular, "gems_big", "p"},
        {{{"offerType", "mostpopular"}, {"icon", ""}}, IAPShowCaseData::OfferType::None, "default", "p"},
        {{{"offerType", "2"}, {"localizationKey", "named"}}, IAPShowCaseData::OfferType::MostPopular, "default", "named"},
        {{{"offerType", ""}, {"localizationKey", ""}}, IAPShowCaseData::OfferType::None, "default", "p"},
    };
    for (const auto& c : cases) {
        IAPShowCaseData record(std::make_shared<storetest::PricedProduct>("p", ProductItems{{"gem", 500}, {"hint", 3}}, c.properties));
        EXPECT_EQ(record.GetOfferType(), c.offer);
        EXPECT_EQ(record.GetIconType(), c.icon);
        EXPECT_EQ(record.GetLocalizationKey(), c.localizationKey);
        EXPECT_EQ(record.GetGemAmount(), 500u);
        // The gems are read as an amount of their own and must not turn up again among the
        // boosters, so only the hint is left.
        EXPECT_EQ(record.GetBoosters(), (std::vector<IAPShowCaseData::BoosterData>{{board::BoosterType::Hint, 3}}));
    }
    // Without a product (billing not ready, an unknown id) every read is empty.
    IAPShowCaseData none;
    none.korvelIAPProductDefinition = "gone";
    EXPECT_EQ(none.GetName(), "");
    EXPECT_EQ(none.GetGemAmount(), 0u);
    // The template is the exception to the empty reads: it still answers "default", so looking up
    // a model has a key to work with.
    EXPECT_EQ(none.GetTemplateType(), "default");
}

TEST_F(StoreModelTest, FreeGemRecordsReadTheRemoteSettingsAtEachCall) {
    store::FreeGemShowCaseData record;
    record.showCaseName = "freeGems";
    EXPECT_TRUE(record.GetItems().empty());
    PublishConfigs({{"FreeGemSettings", R"({"items":[{"key":"gem","value":50}],"properties":[{"key":"background","value":"violet"}]})"}});
    // The same record was empty before the settings were published. It must not keep that first
    // result, or a later change would never reach it.
    EXPECT_EQ(record.GetItems(), (ProductItems{{"gem", 50}}));
    EXPECT_EQ(record.GetBackgroundType(), "violet");
    // The JSON above leaves out isOutlineActive, so this checks that a missing flag counts as
    // true.
    EXPECT_TRUE(foundation::KorvelFrameworkWrapper::Configs()->Data()->FreeGemSettings().isOutlineActive);
}

} // namespace
