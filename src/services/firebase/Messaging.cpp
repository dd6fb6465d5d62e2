/*
 * Manages one device's push token and its topic subscriptions, and passes tokens and messages on
 * to listeners. The device store holds at most one row, this device's token, while the server
 * store holds tokens and (token, topic) pairs. Each request first waits for the cloud's round
 * trip, then looks up the device's token and uses it as the key for the server rows. The auto-init
 * flag and the two events live in the process context, not in a database.
 */
#include "services/firebase/Messaging.h"

#include <cctype>
#include <stdexcept>

#include "core/context/ProcessContext.h"
#include "services/crypto/Crypto.h"
#include "services/firebase/LocalCloud.h"
#include "services/sqlite/SqliteDatabase.h"

namespace services::firebase {
namespace {

// A new process context starts with auto-init on, whatever an earlier one was set to, because
// nothing here is stored.
struct MessagingState {
    bool autoInit = true;
    core::Event<std::string> tokenReceived;
    core::Event<MessagingMessage> messageReceived;
};

MessagingState& State() {
    return core::ProcessContext::Current().Get<MessagingState>();
}

void EnsureTables() {
    LocalCloud::Server().Exec("CREATE TABLE IF NOT EXISTS messaging_topics(token TEXT NOT NULL, topic TEXT NOT NULL, "
                              "PRIMARY KEY(token, topic));"
                              "CREATE TABLE IF NOT EXISTS messaging_tokens(token TEXT PRIMARY KEY, created INTEGER NOT NULL);");
    // The check on id allows a single row, so saving with id 1 replaces the old token and never
    // adds a second.
    LocalCloud::Device().Exec(
        "CREATE TABLE IF NOT EXISTS messaging_device(id INTEGER PRIMARY KEY CHECK(id = 1), token TEXT NOT NULL);");
}

// Empty text means no token, whether the cloud is not started or the row is missing. The tables
// are created here, so callers that ask for the token first can use them afterwards.
std::string DeviceToken() {
    if (!LocalCloud::IsStarted()) return {};
    EnsureTables();
    SqliteStatement select(LocalCloud::Device(), "SELECT token FROM messaging_device WHERE id = 1");
    return select.NextRow() ? select.Text(0) : std::string();
}

// A topic name as the messaging service takes it: 1 to 900 of letters, digits and "-_.~%".
void CheckTopic(const std::string& topic) {
    if (topic.empty() || topic.size() > 900) throw CloudException(CloudErrorCode::InvalidArgument, "Invalid topic name.");
    // The characters are read as unsigned because std::isalnum is undefined for negative values.
    // "news/daily" is refused for its slash.
    for (unsigned char c : topic)
        if (!(std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~' || c == '%'))
            throw CloudException(CloudErrorCode::InvalidArgument, "Invalid topic name.");
}

} // namespace

bool FirebaseMessaging::TokenRegistrationOnInitEnabled() {
    return State().autoInit;
}

void FirebaseMessaging::SetTokenRegistrationOnInitEnabled(bool enabled) {
    State().autoInit = enabled;
}

core::Event<std::string>& FirebaseMessaging::TokenReceived() {
    return State().tokenReceived;
}

core::Event<MessagingMessage>& FirebaseMessaging::MessageReceived() {
    return State().messageReceived;
}

core::Task<std::string> FirebaseMessaging::GetTokenAsync() {
    co_await LocalCloud::RoundTrip();
    std::string token = DeviceToken();
    if (token.empty()) {
        token = crypto::RandomToken(24);
        // The server row goes in before the device row, so a stop between the two leaves an unused
        // server token and not a device token the server does not know.
        SqliteStatement(LocalCloud::Server(), "INSERT INTO messaging_tokens(token, created) VALUES(?1, ?2)")
            .Bind(1, token)
            .Bind(2, LocalCloud::NowMs())
            .Run();
        SqliteStatement(LocalCloud::Device(), "INSERT OR REPLACE INTO messaging_device(id, token) VALUES(1, ?1)")
            .Bind(1, token)
            .Run();
    }
    // Raised for a kept token as well as a new one, and before the awaiting caller gets its
    // result.
    State().tokenReceived.Invoke(token);
    co_return token;
}

core::Task<void> FirebaseMessaging::DeleteTokenAsync() {
    co_await LocalCloud::RoundTrip();
    const std::string token = DeviceToken();
    if (token.empty()) co_return;
    // The device row goes last: while it exists, a repeated call still finds the token and can
    // finish the removal.
    SqliteStatement(LocalCloud::Server(), "DELETE FROM messaging_topics WHERE token = ?1").Bind(1, token).Run();
    SqliteStatement(LocalCloud::Server(), "DELETE FROM messaging_tokens WHERE token = ?1").Bind(1, token).Run();
    SqliteStatement(LocalCloud::Device(), "DELETE FROM messaging_device").Run();
}

core::Task<void> FirebaseMessaging::SubscribeAsync(std::string topic) {
    co_await LocalCloud::RoundTrip();
    CheckTopic(topic);
    const std::string token = DeviceToken();
    if (token.empty()) throw CloudException(CloudErrorCode::FailedPrecondition, "No registration token.");
    // The pair is the table's primary key, so subscribing twice to a topic leaves one row and
    // raises no error.
    SqliteStatement(LocalCloud::Server(), "INSERT OR IGNORE INTO messaging_topics(token, topic) VALUES(?1, ?2)")
        .Bind(1, token)
        .Bind(2, topic)
        .Run();
}

core::Task<void> FirebaseMessaging::UnsubscribeAsync(std::string topic) {
    co_await LocalCloud::RoundTrip();
    CheckTopic(topic);
    const std::string token = DeviceToken();
    if (token.empty()) throw CloudException(CloudErrorCode::FailedPrecondition, "No registration token.");
    // A topic the token was not subscribed to matches no row, and the call still ends normally.
    SqliteStatement(LocalCloud::Server(), "DELETE FROM messaging_topics WHERE token = ?1 AND topic = ?2")
        .Bind(1, token)
        .Bind(2, topic)
        .Run();
}

// Reads the store directly, without a round trip. The empty-token return also keeps it off the
// server store while the cloud is not started.
std::vector<std::string> FirebaseMessaging::SubscribedTopics() {
    std::vector<std::string> topics;
    const std::string token = DeviceToken();
    if (token.empty()) return topics;
    SqliteStatement select(LocalCloud::Server(), "SELECT topic FROM messaging_topics WHERE token = ?1 ORDER BY topic");
    select.Bind(1, token);
    while (select.NextRow())
        topics.push_back(select.Text(0));
    return topics;
}

void FirebaseMessaging::DeliverMessage(const MessagingMessage& message) {
    State().messageReceived.Invoke(message);
}

} // namespace services::firebase
