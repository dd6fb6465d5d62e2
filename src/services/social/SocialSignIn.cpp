/*
 * Signs the player in to Google or Facebook by asking for an account in a dialog and making a user
 * and local tokens from the answer. Both sign-ins await AskForAccount, which turns the dialog's
 * callback into something a coroutine can wait for, and then pass the text through AccountId.
 * Settings and the Facebook login live in state held by the process context; that login is also
 * written to the preferences, from which RetrieveLoginStatus restores it. Graph calls are answered
 * from the same login state. Configure has to come before a Google sign-in, which otherwise
 * returns nothing.
 */
#include "services/social/SocialSignIn.h"

#include "core/context/ProcessContext.h"
#include "core/json/Json.h"
#include "core/log/Log.h"
#include "core/tasks/TaskCompletionSource.h"
#include "core/tasks/Waits.h"
#include "core/text/AsciiCase.h"
#include "engine/prefs/PlayerPrefs.h"
#include "services/crypto/Crypto.h"
#include "services/firebase/Auth.h"
#include "services/firebase/LocalCloud.h"
#include "services/social/SignInDialog.h"

namespace services::social {
namespace {

// A stable account id for what the player typed, so the same answer is the same account.
std::string AccountId(const char* prefix, const std::string& typed) {
    // Lower-casing first makes "Ada" and "ada" one account. The hash has 64 hex digits and the
    // first 20 are kept, so a Facebook id is "fb" plus 20 digits, 22 characters long. Changing a
    // step here gives existing players new ids.
    return prefix + crypto::ToHex(crypto::Sha256(core::AsciiLower(typed))).substr(0, 20);
}

core::Task<std::optional<std::string>> AskForAccount(std::string title, std::string prompt,
                                                     std::string suggestion) {
    // Shared between this coroutine and the dialog's callback, so it outlives whichever of the two
    // is done first. A cancelled dialog answers with nothing, which is passed on as it is.
    auto source = std::make_shared<core::TaskCompletionSource<std::optional<std::string>>>();
    SignInDialog::Open(title, prompt, suggestion, [source](std::optional<std::string> account) {
        source->TrySetResult(std::move(account));
    });
    auto answer = co_await source->GetTask();
    co_return answer;
}

struct GoogleState {
    std::string webClientId;
    std::string iosClientId;
};
GoogleState& Google() {
    return core::ProcessContext::Current().Get<GoogleState>();
}

struct FacebookState {
    std::string clientToken;
    // Holding a token is what being logged in means here; IsLoggedIn and the Graph answers look at
    // nothing else.
    std::optional<FacebookAccessToken> token;
};
FacebookState& Facebook() {
    return core::ProcessContext::Current().Get<FacebookState>();
}

} // namespace

void GoogleSignInBridge::Configure(const std::string& webClientId, const std::string& iosClientId) {
    Google().webClientId = webClientId;
    Google().iosClientId = iosClientId;
}

bool GoogleSignInBridge::IsConfigured() {
    return !Google().webClientId.empty();
}

core::Task<std::optional<GoogleSignInUser>> GoogleSignInBridge::SignIn() {
    if (!IsConfigured()) {
        core::Log::Warning("[GoogleSignIn] not configured: no web client id");
        co_return std::nullopt;
    }
    if (!firebase::LocalCloud::IsStarted()) co_return std::nullopt;
    auto account =
        co_await AskForAccount("Sign in with Google", "Google account (e-mail address)", "player@gmail.com");
    // Cancelling and typing text without an @ have the same result, no user. The @ is also needed
    // below, where the display name is cut at it.
    if (!account || account->find('@') == std::string::npos) co_return std::nullopt;
    GoogleSignInUser user;
    user.Email = core::AsciiLower(*account);
    user.UserId = AccountId("g", user.Email);
    user.DisplayName = user.Email.substr(0, user.Email.find('@'));
    user.IdToken = firebase::LocalIdentityTokens::Issue(firebase::GoogleAuthProvider::ProviderId, user.UserId,
                                                        user.Email, user.DisplayName);
    user.AccessToken = crypto::RandomToken(24);
    co_return user;
}

void GoogleSignInBridge::SignOut() {}

void FacebookSdk::Init(const std::string& clientToken) {
    Facebook().clientToken = clientToken;
}
const std::string& FacebookSdk::ClientToken() {
    return Facebook().clientToken;
}
bool FacebookSdk::IsLoggedIn() {
    return Facebook().token.has_value();
}
std::optional<FacebookAccessToken> FacebookSdk::CurrentAccessToken() {
    return Facebook().token;
}

core::Task<void> FacebookSdk::LogInWithReadPermissions(std::vector<std::string>) {
    if (!firebase::LocalCloud::IsStarted()) co_return;
    auto account = co_await AskForAccount("Continue with Facebook", "Your name on Facebook", "Player");
    if (!account) co_return; // cancelled: the earlier login, if any, stays
    FacebookAccessToken token;
    token.UserId = AccountId("fb", *account);
    token.TokenString = firebase::LocalIdentityTokens::Issue(firebase::FacebookAuthProvider::ProviderId,
                                                             token.UserId, {}, *account);
    // The state and the stored copy are written together. RetrieveLoginStatus reads the same two
    // keys, so "uid" and "token" must be renamed in both places.
    Facebook().token = token;
    engine::PlayerPrefs::SetString(
        LoginKey, core::WriteJson(core::Json{{"uid", token.UserId}, {"token", token.TokenString}}));
    engine::PlayerPrefs::Save();
}

core::Task<void> FacebookSdk::RetrieveLoginStatus() {
    co_await core::Tasks::NextFrame();
    auto stored = core::ParseJson(engine::PlayerPrefs::GetString(LoginKey));
    if (!stored || !stored.value->is_object()) co_return;
    const core::Json& login = *stored.value;
    // Stored text that lacks either string is ignored and the current state stays as it was, so
    // half a login is not taken over.
    if (!login.contains("uid") || !login["uid"].is_string() || !login.contains("token") ||
        !login["token"].is_string())
        co_return;
    Facebook().token =
        FacebookAccessToken{login["token"].get<std::string>(), login["uid"].get<std::string>()};
}

void FacebookSdk::LogOut() {
    Facebook().token.reset();
    engine::PlayerPrefs::DeleteKey(LoginKey);
    engine::PlayerPrefs::Save();
}

namespace {

// The friends of every Facebook login of this machine who also play.
core::Json SeededFriends() {
    core::Json data = core::Json::array();
    const char* names[] = {"Ada Moth", "Hugo Owl", "Mira Seal"};
    for (const char* name : names) {
        // Made the same way as a login's id, so a player who logs in as "Ada Moth" has the id of
        // that friend.
        const std::string id = AccountId("fb", name);
        data.push_back(core::Json{{"name", name},
                                  {"id", id},
                                  {"picture", core::Json{{"data", core::Json{{"height", 50},
                                                                             {"width", 50},
                                                                             {"is_silhouette", true},
                                                                             {"url", "https://graph.pellum.example/" + id + "/picture"}}}}}});
    }
    return core::Json{{"data", data}, {"paging", core::Json::object()}};
}

core::Task<void> AnswerGraph(std::string path, std::string method, std::function<void(std::string)> callback) {
    co_await core::Tasks::NextFrame();
    core::Json answer;
    // Looked at after the frame has passed, so a logout made in the meantime gives the error
    // answer.
    if (!Facebook().token)
        answer = core::Json{{"error", core::Json{{"message", "An active access token must be used to query information "
                                                             "about the current user."},
                                                {"type", "OAuthException"},
                                                {"code", 2500}}}};
    else if (method != "GET" || path != "me/friends?fields=name,id,picture")
        answer = core::Json{{"error", core::Json{{"message", "Unsupported request: " + method + " " + path},
                                                {"type", "GraphMethodException"},
                                                {"code", 100}}}};
    else
        answer = SeededFriends();
    if (callback) callback(core::WriteJson(answer));
}

} // namespace

void FacebookSdk::API(const std::string& path, const std::string& method, std::function<void(std::string)> callback) {
    // AnswerGraph takes its arguments by value, because the caller's strings may be gone by the
    // time the coroutine goes on after its wait.
    AnswerGraph(path, method, std::move(callback)).Forget();
}

} // namespace services::social
