/*
 * Checks that the configuration record follows an app configuration provider through start-up and
 * reload. A fake provider stores a status and a JSON document and then raises its event. The
 * configuration object is wired with Construct, listens after Init, and hands out a fresh record
 * from Data(). The tests read that record before and after a second Set.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/json/Json.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "framework/appconfig/IAppConfigurationProvider.h"

using namespace foundation;

namespace {

class FakeAppConfiguration : public framework::IAppConfigurationProvider {
public:
    framework::AppConfigStatus CurrentAppConfigStatus() const override { return status; }
    std::int32_t ConfigHash() const override { return 0; }
    bool IsReady() const override { return true; }
    std::int32_t GetConfigsHashcode() const override { return 0; }
    core::Event<>& OnConfigSet() override { return onConfigSet; }
    std::shared_ptr<const core::Json> Configs() const override { return configs; }
    void LogConfigWarning(std::string_view) const override {}

    // Status and document are stored before the event is raised, so a listener that reads them
    // back from inside the event gets the new pair.
    void Set(framework::AppConfigStatus newStatus, const std::string& dictionary) {
        status = newStatus;
        configs = std::make_shared<const core::Json>(core::Json::parse(dictionary));
        onConfigSet.Invoke();
    }

    framework::AppConfigStatus status = framework::AppConfigStatus::None;
    std::shared_ptr<const core::Json> configs;
    core::Event<> onConfigSet;
};

} // namespace

TEST(StandardSetupConfigsTest, NamesItsEntry) {
    StandardSetupConfigs configs;
    EXPECT_EQ(configs.RuleName(), "StandardSetup Configs");
    EXPECT_EQ(configs.ConfigName(), "StandardSetupConfigData");
}

TEST(StandardSetupConfigsTest, OfflineFirstStartKeepsDefaultsAndReloadReachesTheNextRead) {
    auto provider = std::make_shared<FakeAppConfiguration>();
    StandardSetupConfigs configs;
    configs.Construct(nullptr, provider);
    configs.Init();

    // Status None with an empty dictionary still counts as loaded, and fields without an entry
    // take their defaults.
    provider->Set(framework::AppConfigStatus::None, "{}");
    EXPECT_TRUE(configs.appConfigLoaded().Value());
    EXPECT_EQ(configs.Data()->SecondChanceGemAmount(), 40);
    EXPECT_TRUE(configs.Data()->TargetWordSet().empty());
    EXPECT_EQ(configs.Data()->PiggyBankSettings(), PiggyBankSettings{});

    const auto before = configs.Data();
    // TargetWordSet arrives as a string that itself holds a JSON array, hence the escaped quotes;
    // it has to be parsed a second time to give one entry.
    provider->Set(framework::AppConfigStatus::Fetched,
                  R"({"StandardSetupConfigData": {"SecondChanceGemAmount": 25,
                      "TargetWordSet": "[{\"id\":\"rare\",\"letterCount\":5}]"}})");
    EXPECT_EQ(before->SecondChanceGemAmount(), 40); // a kept record keeps its values
    EXPECT_EQ(configs.Data()->SecondChanceGemAmount(), 25);
    ASSERT_EQ(configs.Data()->TargetWordSet().size(), 1u);
    EXPECT_EQ(configs.Data()->TargetWordSet()[0].id, "rare");
    EXPECT_EQ(configs.Data()->FreeGemAmount(), 50); // absent: the type's default
}
