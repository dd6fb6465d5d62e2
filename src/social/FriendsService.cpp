/*
 * Fetches the player's Facebook friends and turns the JSON answer into FacebookFriend entries.
 * GetFriends returns the kept list once an answer has been read; before that it may pass through
 * SignInTask, then sends the request and gives the raw text to ParseFriends. SignInTask calls
 * GetFriends in turn after a successful sign-in, so a change to one affects the other.
 * ParseFriends reports trouble by throwing, which GetFriends turns into a log entry and an empty
 * list.
 */
#include "social/FriendsService.h"

#include <stdexcept>

#include "cloud/auth/FacebookAuthenticator.h"
#include "cloud/auth/IAuthenticationService.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/tasks/TaskCompletionSource.h"
#include "services/social/SocialSignIn.h"

namespace social {
namespace {

std::string AsText(const core::Json& value) {
    // A string comes back without quotes and other values as their JSON text, so an id sent as the
    // number 42 becomes "42".
    return value.is_string() ? value.get<std::string>() : core::WriteJson(value);
}

} // namespace

std::vector<FacebookFriend> ParseFriends(const std::string& raw) {
    const auto parsed = core::ParseJson(raw);
    if (!parsed || !parsed.value->is_object()) throw std::runtime_error("the friends answer is not a JSON object");
    const core::Json& answer = *parsed.value;
    const auto data = answer.find("data");
    if (data == answer.end() || !data->is_array()) {
        // An answer without a data list may carry the API's own error; its message goes into the
        // exception so that the log tells the cause.
        const auto error = answer.find("error");
        if (error != answer.end() && error->is_object() && error->contains("message"))
            throw std::runtime_error("the Graph API answered: " + AsText((*error)["message"]));
        throw std::runtime_error("the friends answer has no data list");
    }
    std::vector<FacebookFriend> friends;
    for (const auto& element : *data) {
        // One incomplete friend rejects the whole answer, so callers do not get a partial list.
        // The check has to come before the lookups below, which expect the keys to exist.
        if (!element.is_object() || !element.contains("id") || !element.contains("name") || !element.contains("picture"))
            throw std::runtime_error("a friend lacks id, name or picture");
        FacebookFriend entry{AsText(element["id"]), AsText(element["name"]), AsText(element["picture"])};
        const core::Json& picture = element["picture"];
        if (picture.is_object() && picture.contains("data") && picture["data"].is_object() &&
            picture["data"].contains("url") && picture["data"]["url"].is_string())
            entry.Picture = picture["data"]["url"].get<std::string>();
        friends.push_back(std::move(entry));
    }
    return friends;
}

FriendsService::FriendsService(std::shared_ptr<cloud::IAuthenticationService> authentication)
    : authentication_(std::move(authentication)) {}

core::Task<std::vector<FacebookFriend>> FriendsService::GetFriends() {
    // A flag and not an empty list decides this: a player without friends has a valid empty
    // answer, which need not be asked for again.
    if (fetched_) co_return friends_;
    auto lifetime = LifetimeToken();
    if (services::social::FacebookSdk::IsLoggedIn()) {
        core::Log::Info("logged in with fb");
    } else {
        core::Log::Info("Not logged in with fb");
        if (authentication_ && authentication_->IsSignedInWithAuthenticator<cloud::FacebookAuthenticator>()) {
            auto signIn = SignInTask();
            co_await signIn;
            if (lifetime.IsCancellationRequested()) co_return std::vector<FacebookFriend>{};
        }
    }
    friends_.clear();
    ++requests_;
    // The callback shares the completion source and does not touch the service, so an answer may
    // arrive after the service has ended; the token check behind the wait then leaves the members
    // alone.
    auto answer = std::make_shared<core::TaskCompletionSource<std::string>>();
    services::social::FacebookSdk::API(FriendsRequest, "GET",
                                       [answer](std::string raw) { answer->TrySetResult(std::move(raw)); });
    const std::string raw = co_await answer->GetTask();
    if (lifetime.IsCancellationRequested()) co_return std::vector<FacebookFriend>{};
    try {
        friends_ = ParseFriends(raw);
        // Set after the parse, so an answer that throws does not count as fetched.
        fetched_ = true;
        core::Log::Info("Friends: " + std::to_string(friends_.size()) + " Facebook friends play");
    } catch (const std::exception& e) {
        core::Log::Error(std::string("Friends: the list could not be read: ") + e.what());
        friends_ = {};
    }
    co_return friends_;
}

core::Task<void> FriendsService::SignInTask() {
    if (!authentication_) co_return;
    auto lifetime = LifetimeToken();
    auto provider = authentication_->GetAuthenticationProvider<cloud::FacebookAuthenticator>();
    auto signIn = authentication_->SilentSignIn(provider);
    co_await signIn;
    if (lifetime.IsCancellationRequested()) co_return;
    // Success is read from the service's stored result, which may be null, and not from the
    // awaited call.
    auto result = authentication_->AuthenticatorUserResult();
    if (!result || !result->Success()) {
        core::Log::Info("FB Auth: Failed to Sign In as a User, Message: " +
                        (result && result->Message() ? *result->Message() : std::string()));
        co_return;
    }
    core::Log::Info("FB Auth: User signed in successfully: " + result->DisplayName());
    auto fetch = GetFriends();
    co_await fetch;
}

} // namespace social
