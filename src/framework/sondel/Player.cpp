/*
 * Keeps one player's record in memory and sends changes of it to the backend. The public calls
 * only build a method, a path and a JSON body; Run checks the callbacks, the player and the
 * session, then starts PlayerRequest. That coroutine sends through the session's shared state and
 * feeds the player object of the answer to Update, which the constructor uses too, so a change
 * shows up here only after the backend has answered. The session state owns its current player, so
 * the player holds that state weakly to avoid a cycle.
 */
#include "framework/sondel/Player.h"

#include "framework/sondel/SessionState.h"
#include "framework/sondel/SondelErrors.h"

namespace Sondel {
namespace {

std::string TextMember(const core::Json& object, const char* key) {
    auto it = object.find(key);
    return it != object.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// The raw player pointer may dangle after the wait; playerLife is shared, so it can still be asked
// whether the object is there.
core::Task<Session::LoginResult> PlayerRequest(std::shared_ptr<Session::State> state,
                                               std::shared_ptr<SondelService::Life> playerLife,
                                               Player* player, std::string method, std::string path,
                                               core::Json body) {
    // Goes without the signed environment but with the access token. SendIdentity links the
    // player's token with the session's, so cancelling either ends the request.
    auto sending = detail::SendIdentity(state, std::move(method), std::move(path), std::move(body), false,
                                        true, playerLife->source.Token());
    const engine::WebResponse response = co_await sending;
    if (!response.IsSuccess()) co_return detail::FailedResult(response);
    auto parsed = core::ParseJson(response.body);
    // A missing "player" reads as null here and is refused like one of the wrong type.
    if (!parsed || !parsed.value->is_object() || !(*parsed.value)["player"].is_object())
        co_return detail::BrokenResult("The player answer is not readable");
    // The player object may be gone (its life says so) by the time the answer comes.
    if (!playerLife->disposed) player->Update((*parsed.value)["player"]);
    co_return Session::LoginResult{};
}

} // namespace

// Other stored text, say "x", reads as empty but stays in Private, so ToJson still sends it.
std::string PlayerData::GetGender() const {
    const std::string gender = TextMember(Private, "gender");
    return gender == "male" || gender == "female" ? gender : std::string();
}

// Empty removes the key, so that no empty text is sent for it.
void PlayerData::SetGender(const std::string& gender) {
    if (gender.empty())
        Private.erase("gender");
    else
        Private["gender"] = gender;
}

std::string PlayerData::GetBirthday() const {
    return TextMember(Private, "birthday");
}

void PlayerData::SetBirthday(const std::string& birthday) {
    if (birthday.empty())
        Private.erase("birthday");
    else
        Private["birthday"] = birthday;
}

core::Json PlayerData::ToJson() const {
    return core::Json{{"public", Public.is_object() ? Public : core::Json::object()},
                      {"private", Private.is_object() ? Private : core::Json::object()}};
}

// A part that is missing or not an object stays an empty object.
PlayerData PlayerData::FromJson(const core::Json& data) {
    PlayerData result;
    if (!data.is_object()) return result;
    if (auto p = data.find("public"); p != data.end() && p->is_object()) result.Public = *p;
    if (auto p = data.find("private"); p != data.end() && p->is_object()) result.Private = *p;
    return result;
}

Player::Player(std::weak_ptr<Session::State> session, const core::Json& record)
    : SondelService("Player"), session_(std::move(session)) {
    Update(record);
}

// A missing id, migrated, created or data keeps its old value, while customerId, networks and
// developerFlags are reset. A record with only {"id": "7"} thus empties the networks but leaves
// the data.
void Player::Update(const core::Json& record) {
    if (!record.is_object()) return;
    if (auto id = TextMember(record, "id"); !id.empty()) playerId_ = id;
    customerId_ = TextMember(record, "customerId");
    if (auto m = record.find("migrated"); m != record.end() && m->is_boolean()) migrated_ = m->get<bool>();
    if (auto c = record.find("created"); c != record.end() && c->is_number_integer())
        created_ = FromUnixMilliseconds(c->get<std::int64_t>());
    networks_.clear();
    if (auto n = record.find("networks"); n != record.end() && n->is_object()) {
        for (auto it = n->begin(); it != n->end(); ++it)
            if (it->is_string()) networks_[it.key()] = it->get<std::string>();
    }
    if (auto d = record.find("data"); d != record.end()) data_ = PlayerData::FromJson(*d);
    developerFlags_.clear();
    if (auto f = record.find("developerFlags"); f != record.end() && f->is_array()) {
        for (const auto& flag : *f)
            if (flag.is_string()) developerFlags_.push_back(flag.get<std::string>());
    }
}

void Player::Run(std::string method, std::string path, core::Json body, SuccessCallback onSuccess,
                 Session::FailureCallback onFailure) {
    if (!onSuccess) throw ArgumentNullException("onSuccess");
    if (!onFailure) throw ArgumentNullException("onFailure");
    ThrowIfDisposed();
    // A running request can keep the state alive after its session was disposed, so a successful
    // lock alone is not proof enough.
    auto session = session_.lock();
    if (!session || session->life->disposed) throw ObjectDisposedException("Session");
    std::function<void(const Session::LoginResult&)> done =
        [onSuccess = std::move(onSuccess)](const Session::LoginResult&) { onSuccess(); };
    auto request = PlayerRequest(session, life(), this, std::move(method), std::move(path), std::move(body));
    detail::ContinueWith<Session::LoginResult>(std::move(request), session, life(), std::move(done),
                                               std::move(onFailure))
        .Forget();
}

void Player::AddNetwork(NetworkCredentials credentials, bool acquireIfUsed, SuccessCallback onSuccess,
                        Session::FailureCallback onFailure) {
    core::Json body{
        {"credentials",
         {{"network", credentials.Network}, {"id", credentials.Id}, {"token", credentials.Token}}},
        {"acquireIfUsed", acquireIfUsed}};
    Run("POST", "players/me/networks", std::move(body), std::move(onSuccess), std::move(onFailure));
}

void Player::AddNetwork(NetworkCredentials credentials, SuccessCallback onSuccess,
                        Session::FailureCallback onFailure) {
    AddNetwork(std::move(credentials), false, std::move(onSuccess), std::move(onFailure));
}

void Player::RemoveNetwork(std::string network, SuccessCallback onSuccess,
                           Session::FailureCallback onFailure) {
    // The name is escaped to stay one path segment: "a/b" becomes "a%2Fb". The null body makes
    // this a request without content.
    Run("DELETE", "players/me/networks/" + detail::EscapePathSegment(network), core::Json(),
        std::move(onSuccess), std::move(onFailure));
}

// Sends both parts whole; data_ itself changes only when the answer's record carries data.
void Player::SetData(PlayerData playerData, SuccessCallback onSuccess, Session::FailureCallback onFailure) {
    Run("PUT", "players/me/data", core::Json{{"data", playerData.ToJson()}}, std::move(onSuccess),
        std::move(onFailure));
}

} // namespace Sondel
