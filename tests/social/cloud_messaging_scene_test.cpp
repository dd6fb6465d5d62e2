/*
 * Starts the messaging service repeatedly against the local cloud and checks the token, the topics
 * and the log after each start. The server's clock, the app version and the cloud's fault are set
 * by the tests, and these decide whether a start renews the token. The token recorder stands where
 * the profile would store the token, so its list counts the renewals. Topics come from the app
 * version, the language, a fixed leaderboard topic and the setup config. The same service object
 * is started again each time, so its handlers must not pile up.
 */
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "cloud/ITimeController.h"
#include "core/json/JsonReader.h"
#include "core/log/Log.h"
#include "core/signals/SignalBus.h"
#include "engine/app/Application.h"
#include "engine/files/Paths.h"
#include "foundation/config/StandardSetupConfigs.h"
#include "foundation/data/DataService.h"
#include "foundation/localization/LocaleChangedSignal.h"
#include "foundation/localization/LocalizationService.h"
#include "foundation/locator/ServerTime.h"
#include "foundation/save/SaveService.h"
#include "services/firebase/LocalCloud.h"
#include "services/firebase/Messaging.h"
#include "social/CloudMessagingService.h"
#include "support/NullUserController.h"
#include "support/SceneFixture.h"
#include "support/TempFolder.h"

namespace {

using services::firebase::CloudFault;
using services::firebase::FirebaseMessaging;
using services::firebase::LocalCloud;
using Topics = std::vector<std::string>;

// Keeps every token handed to the profile, in order, so the length of the list is the number of
// renewals.
struct TokenRecorder final : testsupport::NullUserController {
    std::vector<std::string> tokens;
    core::Task<void> SetCloudMessagingToken(std::string token) override {
        tokens.push_back(std::move(token));
        return core::Tasks::CompletedTask();
    }
};

// Only the awaited call gives a time; the synchronous one has none to offer.
struct FixedServerTime final : cloud::ITimeController {
    // The last day of January is chosen because the next month is shorter, which makes the end of
    // "one month later" a real edge.
    std::string now = "2027-01-31 09:00:00";
    core::Task<std::shared_ptr<foundation::ServerTime>> GetServerTime(core::CancellationToken) override {
        return core::Tasks::FromResult(std::make_shared<foundation::ServerTime>(now));
    }
    std::shared_ptr<foundation::ServerTime> GetServerTimeSync() override { return nullptr; }
};

struct CloudMessagingTest : testsupport::SceneFixture {
    // The data path and the local cloud are set up before the service is built. The two topic
    // lists hold awkward input on purpose: "news, sales" has a blank after the comma, and ",old"
    // begins with one.
    CloudMessagingTest() {
        engine::Paths::SetPersistentDataPath(folder.path() / "data");
        LocalCloud::Start(folder.path());
        engine::Application::SetVersion("1.0");
        bus->DeclareSignal<foundation::LocaleChangedSignal>().OptionalSubscriber();
        localization = std::make_shared<foundation::LocalizationService>(
            bus, std::make_shared<foundation::LocalizationSettings>(
                     foundation::LocalizationSettings::TablesFolder(PELLUM_CONTENT_DIR)));
        auto config = core::FromJson<foundation::StandardSetupConfigData>(
            core::Json{{"Topics", "news, sales"}, {"UnsubscribeTopics", ",old"}}, "test");
        configs = std::make_shared<foundation::StandardSetupConfigs>(config);
        service = std::make_shared<social::CloudMessagingService>(users, time, data, localization, bus, configs);
    }
    // The service goes before the cloud it talks to. The fault is cleared because it is set
    // through a static call and is not tied to this fixture.
    ~CloudMessagingTest() override {
        service.reset();
        LocalCloud::SetFault(CloudFault::None);
        LocalCloud::Stop();
    }
    // One home-menu start; the topic requests are answered a frame later each.
    void Start() {
        // Ten frames leave room for the token and for the topic requests that follow one another.
        service->Initialize();
        RunFrames(10);
    }
    static bool Has(const Topics& topics, const std::string& topic) {
        return std::find(topics.begin(), topics.end(), topic) != topics.end();
    }

    test::TempFolder folder;
    std::shared_ptr<core::SignalBus> bus = std::make_shared<core::SignalBus>();
    std::shared_ptr<foundation::SaveService> save = std::make_shared<foundation::SaveService>();
    std::shared_ptr<foundation::DataService> data = std::make_shared<foundation::DataService>(save, bus);
    std::shared_ptr<foundation::LocalizationService> localization;
    std::shared_ptr<foundation::StandardSetupConfigs> configs;
    std::shared_ptr<TokenRecorder> users = std::make_shared<TokenRecorder>();
    std::shared_ptr<FixedServerTime> time = std::make_shared<FixedServerTime>();
    std::shared_ptr<social::CloudMessagingService> service;
    // Created before the constructor's body runs, so lines logged while the services are built are
    // captured too.
    core::LogCapture log;
};

TEST_F(CloudMessagingTest, TheFirstStartRenewsTheTokenAndSubscribesEveryTopic) {
    Start();
    EXPECT_FALSE(FirebaseMessaging::TokenRegistrationOnInitEnabled());
    const Topics topics = FirebaseMessaging::SubscribedTopics();
    const std::string locale = localization->CurrentLocaleCode();
    // The whole list is compared, so an extra topic, such as one made from " sales", would fail
    // here as well.
    EXPECT_EQ(topics, (Topics{"1.0", locale, "leaderboard", "news"}));
    // A name with a blank is taken as it is, and the messaging service refuses it.
    EXPECT_TRUE(log.Contains("remote topic + { sales} subscription failed. Error: "));
    EXPECT_FALSE(log.Contains("Unsubscrbing from remote topic")) << "a list that begins with a comma holds none";
    // ASSERT is needed because tokens[0] is read below.
    ASSERT_EQ(users->tokens.size(), 1u);
    ASSERT_TRUE(service->Token().has_value());
    EXPECT_EQ(*service->Token(), users->tokens[0]);
    EXPECT_FALSE(log.Contains(users->tokens[0])) << "the token stays out of the log";
    EXPECT_EQ(data->LastSubscribedAppVersion(), "1.0");
}

TEST_F(CloudMessagingTest, RenewedOnceACalendarMonthAndThenForTheNewVersion) {
    Start();
    const auto first = users->tokens;
    // 31 January + one month is 28 February, at the same time of day.
    for (const char* now : {"2027-02-01 09:00:00", "2027-02-28 08:59:59"}) {
        // The two dates are one day after the first start and one second before the month is over;
        // neither may bring a new token.
        time->now = now;
        Start();
    }
    EXPECT_EQ(users->tokens, first) << "no renewal within the month, and the handlers are held once";
    engine::Application::SetVersion("1.1");
    // Exactly one month after the first start, to the second, so the limit itself already counts
    // as due. The version changes at the same start, and its topic has to move along with the
    // renewal.
    time->now = "2027-02-28 09:00:00";
    Start();
    ASSERT_EQ(users->tokens.size(), 2u);
    EXPECT_NE(users->tokens[1], users->tokens[0]);
    const Topics topics = FirebaseMessaging::SubscribedTopics();
    EXPECT_TRUE(Has(topics, "1.1"));
    EXPECT_FALSE(Has(topics, "1.0"));
    // Either line shows that leaving the old version's topic was attempted; the topic list above
    // shows that it is gone.
    EXPECT_TRUE(log.Contains("Unsubscrbing from version topic {1.0}") ||
                log.Contains("Unsubscribing from version topic {1.0} failed"));
    EXPECT_EQ(data->LastSubscribedAppVersion(), "1.1");
}

TEST_F(CloudMessagingTest, ARenewalThatCannotReachTheCloudIsTriedAgainAtTheNextStart) {
    LocalCloud::SetFault(CloudFault::Offline);
    Start();
    EXPECT_TRUE(log.Contains("CloudMessagingService InitAsync: "));
    EXPECT_TRUE(users->tokens.empty());
    LocalCloud::SetFault(CloudFault::None);
    // The server time has not moved since the failed start. Had that start been stored as a
    // renewal, this one would fall within the month and bring no token.
    Start();
    EXPECT_EQ(users->tokens.size(), 1u);
    EXPECT_TRUE(Has(FirebaseMessaging::SubscribedTopics(), "leaderboard"));
}

TEST_F(CloudMessagingTest, ALanguageChangeMovesTheLanguageTopic) {
    Start();
    const std::string locale = localization->CurrentLocaleCode();
    // The signal is fired by hand, so the service has to take both codes from it: the first is the
    // language left, the second the new one.
    bus->Fire(foundation::LocaleChangedSignal{locale, "fr"});
    RunFrames(5);
    Topics topics = FirebaseMessaging::SubscribedTopics();
    EXPECT_TRUE(Has(topics, "fr"));
    EXPECT_FALSE(Has(topics, locale));
    // Without a previous code only the new one is subscribed.
    bus->Fire(foundation::LocaleChangedSignal{"", "de"});
    RunFrames(5);
    topics = FirebaseMessaging::SubscribedTopics();
    // "fr" stays because the empty previous code names nothing to leave.
    EXPECT_TRUE(Has(topics, "fr"));
    EXPECT_TRUE(Has(topics, "de"));
}

TEST_F(CloudMessagingTest, MessagesAreOnlyLogged) {
    Start();
    FirebaseMessaging::DeliverMessage({"backend", "hello"});
    EXPECT_TRUE(log.Contains("Received a new message from: backend"));
}

} // namespace
