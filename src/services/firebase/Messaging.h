#pragma once
// The local stand-in of Firebase Cloud Messaging. The device's registration token and its topic
// subscriptions are kept in the local cloud (the server store holds every token with its topics, the
// device store this device's token), so they survive restarts and a test can read what the device is
// subscribed to. Requests go through the local cloud's round trip, so its faults (offline, error,
// slow) reach them; messages are delivered by the test hooks only.
#include <string>
#include <vector>

#include "core/events/Event.h"
#include "core/tasks/Task.h"

namespace services::firebase {

struct MessagingMessage {
    std::string From;
    std::string Body;
};

class FirebaseMessaging {
public:
    // Whether a token is fetched by itself at start; on unless turned off.
    static bool TokenRegistrationOnInitEnabled();
    static void SetTokenRegistrationOnInitEnabled(bool enabled);

    // The token of each registration (GetTokenAsync that made a new one, or the one kept).
    static core::Event<std::string>& TokenReceived();
    static core::Event<MessagingMessage>& MessageReceived();

    // This device's token, made when there is none; also raised through TokenReceived.
    static core::Task<std::string> GetTokenAsync();
    // Forgets this device's token and its subscriptions.
    static core::Task<void> DeleteTokenAsync();
    static core::Task<void> SubscribeAsync(std::string topic);
    static core::Task<void> UnsubscribeAsync(std::string topic);

    // The topics this device's token is subscribed to, in name order (empty without a token).
    static std::vector<std::string> SubscribedTopics();
    // A message as the backend would send it (tests).
    static void DeliverMessage(const MessagingMessage& message);
};

} // namespace services::firebase
