/*
 * Exercises KorvelFrameworkConfigs, a wrapper that holds the current configuration record and
 * replaces it when the app configuration announces new data. A test builds the wrapper from asset
 * values, injects a recording log and a fake provider through Construct, and calls Init, which
 * subscribes to OnConfigSet. Raising that event makes the wrapper look up its entry in the
 * dictionary and swap in a new record, or keep the current one if the entry is absent. Dispose
 * ends the subscription, and a later Init starts it again. The last test runs the same flow on a
 * copy made through the installer and the container.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/di/DiContainer.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "framework/config/ConfigInstaller.h"
#include "framework/config/KorvelFrameworkConfigs.h"

using namespace framework;

namespace {

// Keeps each message as one line in the form "kind tag: message", for example "warn
// SondelConfigWrapper: ...", so a test can check severity, tag and text in one comparison.
class RecordingAdapter : public IDebugAdapter {
public:
    void Log(std::string_view tag, std::string_view message) override {
        lines.push_back(Line("log", tag, message));
    }
    void LogWarning(std::string_view tag, std::string_view message) override {
        lines.push_back(Line("warn", tag, message));
    }
    void LogError(std::string_view tag, std::string_view message) override {
        lines.push_back(Line("error", tag, message));
    }
    bool Has(const std::string& line) const {
        // rfind with start position 0 can match only at the beginning of the line, so this is a
        // prefix test. Long messages, such as a whole record as JSON, can be checked by their
        // first part.
        for (const auto& l : lines)
            if (l.rfind(line, 0) == 0) return true;
        return false;
    }
    std::vector<std::string> lines;

private:
    static std::string Line(const char* kind, std::string_view tag, std::string_view message) {
        return std::string(kind) + " " + std::string(tag) + ": " + std::string(message);
    }
};

// Stands in for the provider with public fields a test can set directly. Writing status and
// configs without calling Set prepares a configuration that was loaded earlier, since no event is
// raised.
class FakeAppConfiguration : public IAppConfigurationProvider {
public:
    AppConfigStatus CurrentAppConfigStatus() const override { return status; }
    std::int32_t ConfigHash() const override { return 0; }
    bool IsReady() const override { return true; }
    std::int32_t GetConfigsHashcode() const override { return 0; }
    core::Event<>& OnConfigSet() override { return onConfigSet; }
    std::shared_ptr<const core::Json> Configs() const override { return configs; }
    void LogConfigWarning(std::string_view message) const override { warnings.emplace_back(message); }

    // Replaces the dictionary and raises OnConfigSet, as one initialization does.
    void Set(AppConfigStatus newStatus, const char* dictionary) {
        // Status and dictionary are both in place before the event goes out, because handlers run
        // inside Invoke and read them from there.
        status = newStatus;
        configs = std::make_shared<const core::Json>(core::Json::parse(dictionary));
        onConfigSet.Invoke();
    }

    AppConfigStatus status = AppConfigStatus::None;
    std::shared_ptr<const core::Json> configs;
    core::Event<> onConfigSet;
    // Mutable because the interface declares LogConfigWarning as const while the fake has to
    // record the text.
    mutable std::vector<std::string> warnings;
};

// Shares the IConfigurable base but isn't a KorvelFrameworkConfigData, so it compiles as an
// argument and has to be refused at run time.
class OtherRecord : public IConfigurable {};

struct SondelConfigWrapperTest : ::testing::Test {
    std::shared_ptr<RecordingAdapter> log = std::make_shared<RecordingAdapter>();
    std::shared_ptr<FakeAppConfiguration> appConfig = std::make_shared<FakeAppConfiguration>();

    // An asset whose stored values differ from the record type's defaults.
    static KorvelFrameworkConfigData AssetValues() {
        // The type's defaults are true and 20, so false and 99 reveal whether a record came from
        // the asset or from the defaults.
        return core::FromJson<KorvelFrameworkConfigData>(
            core::Json::parse(R"({"isAdsEnabled": false, "interstitialFrequency": 99})"), "asset");
    }
    // Stops short of Init so that a test can first arrange the provider's state and then choose
    // when loading begins.
    std::unique_ptr<KorvelFrameworkConfigs> Make() {
        auto configs = std::make_unique<KorvelFrameworkConfigs>(AssetValues());
        configs->Construct(log, appConfig);
        return configs;
    }
};

} // namespace

TEST_F(SondelConfigWrapperTest, NamesItsEntryAndRule) {
    const KorvelFrameworkConfigs configs;
    EXPECT_EQ(configs.ConfigName(), "KorvelFrameworkConfigData");
    EXPECT_EQ(configs.RuleName(), "KorvelFramework Configs");
}

// A missing entry isn't an error for the wrapper: it warns through both the provider and the log,
// keeps the asset's record, and still reports the configuration as loaded once the event has
// arrived.
TEST_F(SondelConfigWrapperTest, AColdStartWithoutConfigurationKeepsTheAssetValues) {
    auto configs = Make();
    configs->Init();
    EXPECT_FALSE(configs->appConfigLoaded().Value()); // status None: nothing loaded yet
    appConfig->Set(AppConfigStatus::None, "{}");
    EXPECT_EQ(appConfig->warnings,
              std::vector<std::string>{"Config 'KorvelFrameworkConfigData' not found in dictionary"});
    EXPECT_TRUE(log->Has("warn SondelConfigWrapper: Sondel data doesn't contain GameParameterData."));
    EXPECT_FALSE(configs->Data()->IsAdsEnabled());
    EXPECT_FLOAT_EQ(configs->Data()->InterstitialFrequency(), 99.0f);
    EXPECT_TRUE(configs->appConfigLoaded().Value());
}

// Loading builds a new record from the entry and the type's defaults. Asset values for members
// that the entry leaves out are therefore lost: interstitialFrequency goes from 99 to 20, although
// the entry names only newsFeedMaxCount.
TEST_F(SondelConfigWrapperTest, ALoadedEntryStartsFromTheTypeDefaultsNotTheAssetValues) {
    auto configs = Make();
    configs->Init();
    // Holds on to the first record across the load. A load puts another object in its place and
    // doesn't write into this one, so readers with an older pointer see no change.
    const auto before = configs->Data();
    appConfig->Set(AppConfigStatus::Cached, R"({"KorvelFrameworkConfigData": {"newsFeedMaxCount": 9}})");
    EXPECT_EQ(configs->Data()->NewsFeedMaxCount(), 9);
    EXPECT_TRUE(configs->Data()->IsAdsEnabled()); // the type's default, not the asset's false
    EXPECT_FLOAT_EQ(configs->Data()->InterstitialFrequency(), 20.0f);
    // Whoever kept the earlier record keeps its values.
    EXPECT_FALSE(before->IsAdsEnabled());
    EXPECT_NE(before, configs->Data());
    EXPECT_TRUE(log->Has(
        "log SondelConfigWrapper: GameParameterData from Sondel: {\"tcfConsentDialogEnabled\":false"));
    // The find looks only at the last line, so the dump of the record has to be the final thing
    // that this load logs.
    EXPECT_TRUE(log->Has("log SondelConfigWrapper: GameParameterData from Sondel: {") &&
                log->lines.back().find("\"newsFeedMaxCount\":9") != std::string::npos);

    // An entry stored as a JSON text holding the object's text is read through.
    appConfig->Set(AppConfigStatus::Fetched, R"({"KorvelFrameworkConfigData": "{\"newsFeedMaxCount\": 4}"})");
    EXPECT_EQ(configs->Data()->NewsFeedMaxCount(), 4);
    // A later configuration without the entry keeps the record.
    appConfig->Set(AppConfigStatus::Fetched, R"({"StandardSetupConfigData": {}})");
    EXPECT_EQ(configs->Data()->NewsFeedMaxCount(), 4);
}

// With the status already Fetched, Init can't wait for an event that has passed, so it reads the
// dictionary at once. A second Init must not add another handler, or each later event would load
// twice.
TEST_F(SondelConfigWrapperTest, InitLoadsAtOnceAfterAFetchAndSubscribesOnlyOnce) {
    appConfig->status = AppConfigStatus::Fetched;
    appConfig->configs = std::make_shared<const core::Json>(
        core::Json::parse(R"({"KorvelFrameworkConfigData": {"directMessageMaxCount": 8}})"));
    auto configs = Make();
    configs->Init();
    EXPECT_EQ(configs->Data()->DirectMessageMaxCount(), 8);
    EXPECT_TRUE(configs->IsInit());
    configs->Init();
    EXPECT_EQ(appConfig->onConfigSet.Count(), 1u);

    configs->Dispose();
    EXPECT_FALSE(configs->IsInit());
    EXPECT_FALSE(configs->appConfigLoaded().Value());
    EXPECT_EQ(appConfig->onConfigSet.Count(), 0u);
    EXPECT_EQ(configs->Data()->DirectMessageMaxCount(), 8); // the record keeps its last values
    configs->Dispose();                                     // twice is harmless

    // Changed without raising the event, so the value 2 can only come from the Init after Dispose
    // reading the dictionary again.
    appConfig->configs = std::make_shared<const core::Json>(
        core::Json::parse(R"({"KorvelFrameworkConfigData": {"directMessageMaxCount": 2}})"));
    configs->Init();
    EXPECT_EQ(appConfig->onConfigSet.Count(), 1u);
    EXPECT_EQ(configs->Data()->DirectMessageMaxCount(), 2);
    EXPECT_TRUE(configs->appConfigLoaded().Value());
}

// The two ways in refuse differently: CopyFrom logs an error and returns, while SetConfigData
// throws std::bad_cast. In both cases the wrapper keeps the very same record as before.
TEST_F(SondelConfigWrapperTest, RecordsOfAnotherTypeAreRefused) {
    auto configs = Make();
    const auto before = configs->Data();
    const OtherRecord other;
    core::LogCapture capture;
    configs->CopyFrom(other);
    EXPECT_TRUE(
        capture.Contains(core::LogSeverity::Error, "Failed to copy config data: incompatible data type."));
    EXPECT_EQ(configs->Data(), before);
    EXPECT_THROW(configs->SetConfigData(std::make_shared<OtherRecord>()), std::bad_cast);
    EXPECT_EQ(configs->Data(), before);

    const auto source = core::FromJson<KorvelFrameworkConfigData>(
        core::Json::parse(R"({"RatingLevelThresholds": [7, 8]})"), "source");
    configs->CopyFrom(source);
    EXPECT_EQ(configs->Data()->RatingLevelThresholds(), (std::vector<std::int32_t>{7, 8}));
    // The source is a local of the test, so the wrapper needs a record of its own and must not
    // point at this one.
    EXPECT_NE(configs->Data().get(), &source);
    EXPECT_EQ(configs->Configurable(), configs->ConfigData());
}

// The asset serves as a template. The container hands out a copy with its dependencies injected,
// and that same copy answers to the concrete type and to the three base types.
TEST_F(SondelConfigWrapperTest, TheInstallerBindsOneInjectedCopyOfEachAssetUnderEveryContract) {
    auto container = core::DiContainer::Create();
    container->Bind<IDebugAdapter>().FromInstance(std::static_pointer_cast<IDebugAdapter>(log));
    container->Bind<IAppConfigurationProvider>().FromInstance(
        std::static_pointer_cast<IAppConfigurationProvider>(appConfig));
    auto asset = std::make_shared<KorvelFrameworkConfigs>(AssetValues());
    ConfigInstaller installer;
    installer.AddConfig(asset);
    ASSERT_EQ(installer.Configs().size(), 1u);
    EXPECT_EQ(installer.Configs()[0], asset);
    container->Install(installer);

    auto configs = container->Resolve<KorvelFrameworkConfigs>();
    EXPECT_NE(configs, asset);
    // The cast matters with several base classes: a base part may sit at another address than the
    // whole object, so both sides are compared as pointers to the same base.
    EXPECT_EQ(container->Resolve<SondelConfig>().get(), static_cast<SondelConfig*>(configs.get()));
    EXPECT_EQ(container->Resolve<IKorvelInitializable>().get(),
              static_cast<IKorvelInitializable*>(configs.get()));
    EXPECT_EQ(container->Resolve<IKorvelDisposable>().get(), static_cast<IKorvelDisposable*>(configs.get()));
    EXPECT_FALSE(configs->Data()->IsAdsEnabled()); // the asset's values...
    EXPECT_NE(configs->Data(), asset->Data());     // ...in a record of its own

    // Init runs through the interface, as a caller that doesn't know the concrete type would do
    // it. It subscribes the copy, which is why the event below reaches the copy and leaves the
    // asset alone.
    for (auto& initializable : container->ResolveAll<IKorvelInitializable>())
        initializable->Init();
    appConfig->Set(AppConfigStatus::Fetched, R"({"KorvelFrameworkConfigData": {"isAdsEnabled": true}})");
    EXPECT_TRUE(configs->Data()->IsAdsEnabled());
    EXPECT_FALSE(asset->Data()->IsAdsEnabled()); // the project's asset is never changed
    EXPECT_FALSE(asset->IsInit());
}
