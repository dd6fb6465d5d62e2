/*
 * Keeps user accounts in the SQL tables of LocalCloud's server and a copy of the signed-in user's
 * profile on the device. The asynchronous operations await AuthRoundTrip, then check their input,
 * then change the accounts and account_providers rows. Sign-ins end in SignInAs, which stores the
 * device copy and raises StateChanged; edits to an existing account end in RefreshSignedIn, which
 * renews the copy without an event. CurrentUser reads only that copy. Identity tokens are signed
 * and checked with one key kept in the secrets table.
 */
#include "services/firebase/Auth.h"

#include <optional>

#include "core/context/ProcessContext.h"
#include "core/log/Log.h"
#include "core/text/AsciiCase.h"
#include "services/crypto/Crypto.h"
#include "services/firebase/LocalCloud.h"

namespace services::firebase {
namespace {

// The count is not stored beside the hashes, so changing it makes every password hash already in
// the accounts table stop matching.
constexpr int kPasswordIterations = 10000;
// The row name under which TokenKey finds its key. With another name a new key is made, and tokens
// issued earlier no longer verify.
constexpr const char* kTokenKeyName = "identity-token-key";
constexpr const char* kNetworkMessage =
    "A network error (such as timeout, interrupted connection or unreachable host) has occurred.";

// The server trip of an auth call, with the network failures auth reports.
core::Task<void> AuthRoundTrip() {
    std::optional<CloudException> failure;
    try {
        co_await LocalCloud::RoundTrip();
    } catch (const CloudException& e) {
        failure = e;
    }
    // Only Unavailable is reported as a network failure; the other cloud codes become the general
    // Failure. Callers of the auth methods thus get a FirebaseAuthException for a failed trip and
    // need not know CloudException.
    if (!failure) co_return;
    if (failure->Code() == CloudErrorCode::Unavailable)
        throw FirebaseAuthException(AuthError::NetworkRequestFailed, kNetworkMessage);
    throw FirebaseAuthException(AuthError::Failure, "An internal error has occurred.");
}

bool LooksLikeEmail(const std::string& email) {
    const auto at = email.find('@');
    return at != std::string::npos && at > 0 && email.find('.', at) != std::string::npos &&
           email.find_first_of(" \t\r\n") == std::string::npos && email.back() != '.';
}

std::string NewUid() {
    // Firebase uids are 28 characters of letters and digits.
    std::string uid;
    // The alphabet has 62 characters and each random byte picks one by its remainder: byte 65
    // gives 65 % 62 = 3, the letter D.
    const std::string alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    for (auto byte : crypto::RandomBytes(28))
        uid += alphabet[byte % alphabet.size()];
    return uid;
}

// The same password and salt give the same hex text, which is how sign-in checks a password: it
// hashes the typed one with the stored salt and compares the two texts.
std::string HashPassword(const std::string& password, const crypto::Bytes& salt) {
    return crypto::ToHex(crypto::Pbkdf2Sha256(password, salt, kPasswordIterations));
}

// Turns the stored salt back into the bytes that were hashed with: "0aff" gives 0x0a and 0xff. It
// expects text written by ToHex; a lone last digit is dropped, so "abc" gives only 0xab.
crypto::Bytes FromHex(const std::string& hex) {
    crypto::Bytes bytes;
    for (std::size_t i = 0; i + 1 < hex.size(); i += 2)
        bytes.push_back(static_cast<std::uint8_t>(std::stoi(hex.substr(i, 2), nullptr, 16)));
    return bytes;
}

// Reads the account and its linked providers into a new object, or returns null when the uid has
// no row. Email, name and photo are stored once per account, so each ProviderData entry repeats
// the account's values and not what that provider reported. Ordering by rowid keeps the list in
// the same order from one load to the next.
std::shared_ptr<FirebaseAuthUser> LoadAccount(const std::string& uid) {
    SqliteStatement select(LocalCloud::Server(),
                           "SELECT email, display_name, photo_url, anonymous FROM accounts WHERE uid = ?1");
    select.Bind(1, uid);
    if (!select.NextRow()) return nullptr;
    auto user = std::make_shared<FirebaseAuthUser>();
    user->UserId = uid;
    user->Email = select.Text(0);
    user->DisplayName = select.Text(1);
    user->PhotoUrl = select.Text(2);
    user->IsAnonymous = select.Int(3) != 0;
    SqliteStatement providers(
        LocalCloud::Server(),
        "SELECT provider_id, provider_uid FROM account_providers WHERE uid = ?1 ORDER BY rowid");
    providers.Bind(1, uid);
    while (providers.NextRow())
        user->ProviderData.push_back(
            UserInfo{providers.Text(0), providers.Text(1), user->Email, user->DisplayName, user->PhotoUrl});
    return user;
}

// The device copy of a user, read back by FromProfile, so the keys in the two must stay the same.
// The uid is left out because SetSignedIn takes it separately, and provider entries hold only
// their two ids because FromProfile fills in the rest from the account's fields.
core::Json ToProfile(const FirebaseAuthUser& user) {
    core::Json providers = core::Json::array();
    for (const auto& info : user.ProviderData)
        providers.push_back({{"id", info.ProviderId}, {"uid", info.UserId}});
    return core::Json{{"email", user.Email},
                      {"name", user.DisplayName},
                      {"photo", user.PhotoUrl},
                      {"anonymous", user.IsAnonymous},
                      {"providers", providers}};
}

// Works from a stored profile that may lack fields: text that is missing or of another type
// becomes an empty string, a missing anonymous flag becomes false, and a provider entry without a
// text id is skipped.
std::shared_ptr<FirebaseAuthUser> FromProfile(const std::string& uid, const core::Json& profile) {
    auto user = std::make_shared<FirebaseAuthUser>();
    user->UserId = uid;
    auto text = [&](const char* key) {
        return profile.contains(key) && profile[key].is_string() ? profile[key].get<std::string>()
                                                                 : std::string();
    };
    user->Email = text("email");
    user->DisplayName = text("name");
    user->PhotoUrl = text("photo");
    user->IsAnonymous = profile.contains("anonymous") && profile["anonymous"].is_boolean() &&
                        profile["anonymous"].get<bool>();
    if (profile.contains("providers") && profile["providers"].is_array())
        for (const auto& entry : profile["providers"])
            if (entry.is_object() && entry.contains("id") && entry["id"].is_string())
                user->ProviderData.push_back(UserInfo{entry["id"].get<std::string>(),
                                                      entry.value("uid", std::string()), user->Email,
                                                      user->DisplayName, user->PhotoUrl});
    return user;
}

// Finds the account that an outside identity belongs to. The provider id is part of the key
// because two providers could use the same user id for different people.
std::optional<std::string> AccountOfProvider(const std::string& providerId, const std::string& providerUid) {
    SqliteStatement select(LocalCloud::Server(),
                           "SELECT uid FROM account_providers WHERE provider_id = ?1 AND provider_uid = ?2");
    select.Bind(1, providerId).Bind(2, providerUid);
    if (!select.NextRow()) return std::nullopt;
    return select.Text(0);
}

// Records the pair that AccountOfProvider finds when the same identity signs in again. Run's
// result is passed on.
bool Attach(const std::string& uid, const std::string& providerId, const std::string& providerUid) {
    SqliteStatement insert(
        LocalCloud::Server(),
        "INSERT INTO account_providers(provider_id, provider_uid, uid) VALUES(?1, ?2, ?3)");
    return insert.Bind(1, providerId).Bind(2, providerUid).Bind(3, uid).Run();
}

// Writes the accounts row only; linking a provider and signing in are left to the caller. NULLIF
// turns an empty email into NULL, which equals nothing in SQL, so accounts without an address are
// not found by a lookup on email.
std::string CreateAccount(bool anonymous, const std::string& email, const std::string& passwordHash,
                          const std::string& salt, const std::string& name, const std::string& photo) {
    const std::string uid = NewUid();
    SqliteStatement insert(LocalCloud::Server(),
                           "INSERT INTO accounts(uid, email, password_hash, salt, display_name, photo_url, "
                           "anonymous, created) VALUES(?1, NULLIF(?2, ''), ?3, ?4, ?5, ?6, ?7, ?8)");
    insert.Bind(1, uid).Bind(2, email).Bind(3, passwordHash).Bind(4, salt).Bind(5, name).Bind(6, photo);
    insert.Bind(7, std::int64_t{anonymous ? 1 : 0}).Bind(8, LocalCloud::NowMs());
    if (!insert.Run()) throw FirebaseAuthException(AuthError::Failure, "The account could not be created.");
    return uid;
}

// Makes `uid` the device's signed-in user and tells the listeners.
std::shared_ptr<FirebaseAuthUser> SignInAs(const std::string& uid) {
    auto user = LoadAccount(uid);
    if (!user)
        throw FirebaseAuthException(AuthError::UserNotFound, "There is no user record for this identifier.");
    // The copy is stored before the event is raised, because a listener that asks for CurrentUser
    // must already see the new user.
    LocalCloud::SetSignedIn(uid, ToProfile(*user));
    FirebaseAuth::DefaultInstance().StateChanged().Invoke();
    return user;
}

// Keeps the device's copy in step after a change to the signed-in user's account.
void RefreshSignedIn(const std::string& uid) {
    // The device holds one user's profile. Without this test, a change to some other account would
    // replace the signed-in user with that one.
    if (LocalCloud::SignedInUid() != uid) return;
    if (auto user = LoadAccount(uid)) LocalCloud::SetSignedIn(uid, ToProfile(*user));
}

// Called after the round trip and not before it, since the user may have signed out or changed
// while the call was waiting. The empty uid is refused on its own: with nobody signed in,
// SignedInUid is empty too and the comparison alone would accept it.
void RequireSignedIn(const std::string& uid) {
    if (uid.empty() || LocalCloud::SignedInUid() != uid)
        throw FirebaseAuthException(AuthError::NoSignedInUser,
                                    "This operation needs the user to be signed in.");
}

struct VerifiedIdentity {
    std::string providerId;
    std::string providerUid;
    UserInfo info;
};

// Checks a credential; a password credential is checked against its account.
VerifiedIdentity VerifyCredential(const Credential& credential) {
    if (!credential.IsValid())
        throw FirebaseAuthException(AuthError::InvalidCredential, "The credential is empty.");
    // For a password credential this only turns the address into an identity, in lower case, with
    // the address as its provider uid; the password is not compared here. Sign-in handles such
    // credentials before it gets this far, and linking sets the password as a new one.
    if (credential.Provider == EmailAuthProvider::ProviderId) {
        UserInfo info;
        info.ProviderId = EmailAuthProvider::ProviderId;
        info.Email = core::AsciiLower(credential.Token);
        info.UserId = info.Email;
        return {info.ProviderId, info.UserId, info};
    }
    auto info = LocalIdentityTokens::Verify(credential.Provider, credential.Token);
    if (!info)
        throw FirebaseAuthException(AuthError::InvalidCredential,
                                    "The supplied auth credential is malformed or has expired.");
    return {info->ProviderId, info->UserId, *info};
}

// The key is made at the first request and read from the table afterwards, so a token issued in
// one run still verifies in a later one as long as the server's data is kept.
std::string TokenKey() {
    SqliteStatement select(LocalCloud::Server(), "SELECT value FROM secrets WHERE name = ?1");
    select.Bind(1, std::string(kTokenKeyName));
    if (select.NextRow()) return select.Text(0);
    const std::string key = crypto::RandomToken(32);
    SqliteStatement insert(LocalCloud::Server(), "INSERT INTO secrets(name, value) VALUES(?1, ?2)");
    insert.Bind(1, std::string(kTokenKeyName)).Bind(2, key).Run();
    return key;
}

} // namespace

// The second argument, the access token, is ignored: the identity is taken from the id token
// alone.
Credential GoogleAuthProvider::GetCredential(const std::string& idToken, const std::string&) {
    return Credential{ProviderId, idToken, {}};
}
Credential FacebookAuthProvider::GetCredential(const std::string& accessToken) {
    return Credential{ProviderId, accessToken, {}};
}
// The address travels in Token and the password in Secret. The address keeps the case it was typed
// in; the methods that use the credential lower it.
Credential EmailAuthProvider::GetCredential(const std::string& email, const std::string& password) {
    return Credential{ProviderId, email, password};
}

// A token is the Base64 of the claims, a dot, and the Base64 of the signature. The signature
// covers the encoded text and not the JSON, so Verify can check it against the very characters it
// received. The short claim keys must match those read in Verify.
std::string LocalIdentityTokens::Issue(const std::string& providerId, const std::string& providerUid,
                                       const std::string& email, const std::string& displayName,
                                       const std::string& photoUrl) {
    const core::Json claims{
        {"p", providerId}, {"u", providerUid}, {"e", email}, {"n", displayName}, {"ph", photoUrl}};
    const std::string payload = crypto::Base64Encode(core::WriteJson(claims));
    return payload + "." + crypto::Base64Encode(crypto::HmacSha256(TokenKey(), payload));
}

std::unique_ptr<UserInfo> LocalIdentityTokens::Verify(const std::string& providerId,
                                                      const std::string& token) {
    if (!LocalCloud::IsStarted()) return nullptr;
    // A dot is not a Base64 character, so the first one found is the separator between payload and
    // signature.
    const auto dot = token.find('.');
    if (dot == std::string::npos) return nullptr;
    const std::string payload = token.substr(0, dot);
    const auto signature = crypto::Base64Decode(token.substr(dot + 1));
    // Checked before the payload is decoded, so that only text signed with this key reaches the
    // JSON parser.
    if (!signature || !crypto::ConstantTimeEquals(*signature, crypto::HmacSha256(TokenKey(), payload)))
        return nullptr;
    const auto bytes = crypto::Base64Decode(payload);
    if (!bytes) return nullptr;
    auto claims = core::ParseJson(std::string(bytes->begin(), bytes->end()));
    if (!claims || !claims.value->is_object()) return nullptr;
    const core::Json& c = *claims.value;
    auto text = [&](const char* key) {
        return c.contains(key) && c[key].is_string() ? c[key].get<std::string>() : std::string();
    };
    // The provider is part of the signed claims: a token issued for "google.com" but presented as
    // "facebook.com" gives null. A token without a user id is refused as well, since that id is
    // what accounts are looked up by.
    if (text("p") != providerId || text("u").empty()) return nullptr;
    auto info = std::make_unique<UserInfo>();
    info->ProviderId = providerId;
    info->UserId = text("u");
    info->Email = text("e");
    info->DisplayName = text("n");
    info->PhotoUrl = text("ph");
    return info;
}

FirebaseAuth& FirebaseAuth::DefaultInstance() {
    return core::ProcessContext::Current().Get<FirebaseAuth>();
}

// Builds a new object from the device copy at each call, without a round trip. Two calls give
// different pointers, and an object obtained earlier does not follow later changes to the account.
std::shared_ptr<FirebaseAuthUser> FirebaseAuth::CurrentUser() const {
    if (!LocalCloud::IsStarted()) return nullptr;
    const std::string uid = LocalCloud::SignedInUid();
    if (uid.empty()) return nullptr;
    return FromProfile(uid, LocalCloud::SignedInProfile());
}

// Each call creates a further account, even when somebody is already signed in; the new account
// then takes that user's place on the device.
core::Task<std::shared_ptr<FirebaseAuthUser>> FirebaseAuth::SignInAnonymouslyAsync() {
    co_await AuthRoundTrip();
    // As with Firebase, an anonymous account has no provider entries until something is linked.
    const std::string uid = CreateAccount(true, {}, {}, {}, {}, {});
    co_return SignInAs(uid);
}

core::Task<std::shared_ptr<FirebaseAuthUser>>
FirebaseAuth::SignInWithEmailAndPasswordAsync(std::string email, std::string password) {
    co_await AuthRoundTrip();
    email = core::AsciiLower(email);
    if (!LooksLikeEmail(email))
        throw FirebaseAuthException(AuthError::InvalidEmail, "The email address is badly formatted.");
    SqliteStatement select(LocalCloud::Server(),
                           "SELECT uid, password_hash, salt FROM accounts WHERE email = ?1");
    select.Bind(1, email);
    if (!select.NextRow())
        throw FirebaseAuthException(AuthError::UserNotFound,
                                    "There is no user record corresponding to this identifier.");
    const std::string uid = select.Text(0);
    const std::string stored = select.Text(1);
    // An account made through Google, Facebook or anonymously has an empty hash, so it is turned
    // away before anything is hashed, with the same error as a wrong password.
    if (stored.empty() ||
        !crypto::ConstantTimeEquals(stored, HashPassword(password, FromHex(select.Text(2)))))
        throw FirebaseAuthException(AuthError::WrongPassword,
                                    "The password is invalid or the user does not have a password.");
    co_return SignInAs(uid);
}

core::Task<std::shared_ptr<FirebaseAuthUser>>
FirebaseAuth::CreateUserWithEmailAndPasswordAsync(std::string email, std::string password) {
    co_await AuthRoundTrip();
    email = core::AsciiLower(email);
    if (!LooksLikeEmail(email))
        throw FirebaseAuthException(AuthError::InvalidEmail, "The email address is badly formatted.");
    if (password.size() < 6)
        throw FirebaseAuthException(
            AuthError::WeakPassword,
            "The given password is invalid. Password should be at least 6 characters.");
    // Looks at every account with this address, not just those with a password, so an address that
    // came in with a Google or Facebook sign-in also counts as taken.
    SqliteStatement taken(LocalCloud::Server(), "SELECT uid FROM accounts WHERE email = ?1");
    taken.Bind(1, email);
    if (taken.NextRow())
        throw FirebaseAuthException(AuthError::EmailAlreadyInUse,
                                    "The email address is already in use by another account.");
    const auto salt = crypto::RandomBytes(16);
    const std::string uid =
        CreateAccount(false, email, HashPassword(password, salt), crypto::ToHex(salt), {}, {});
    // The lower-case address serves as the provider uid, the same form VerifyCredential produces,
    // so a later attempt to link this address elsewhere finds its owner.
    Attach(uid, EmailAuthProvider::ProviderId, email);
    co_return SignInAs(uid);
}

// An unknown Google or Facebook identity gets a new account at its first sign-in. A password
// credential does not: it follows the ordinary password sign-in, where an unknown address is an
// error.
core::Task<std::shared_ptr<FirebaseAuthUser>> FirebaseAuth::SignInWithCredentialAsync(Credential credential) {
    co_await AuthRoundTrip();
    if (credential.Provider == EmailAuthProvider::ProviderId) {
        auto user = co_await SignInWithEmailAndPasswordAsync(credential.Token, credential.Secret);
        co_return user;
    }
    const auto identity = VerifyCredential(credential);
    // A known identity signs in to its account as it stands. The name and photo in the token are
    // used only when the account is first created.
    if (auto uid = AccountOfProvider(identity.providerId, identity.providerUid)) co_return SignInAs(*uid);
    const std::string uid =
        CreateAccount(false, {}, {}, {}, identity.info.DisplayName, identity.info.PhotoUrl);
    Attach(uid, identity.providerId, identity.providerUid);
    if (!identity.info.Email.empty()) {
        // The address is added in a second step, and only if no other account has it. Otherwise
        // the new account stays without an email and the sign-in still succeeds.
        SqliteStatement email(LocalCloud::Server(),
                              "UPDATE accounts SET email = ?2 WHERE uid = ?1 AND NOT EXISTS "
                              "(SELECT 1 FROM accounts WHERE email = ?2)");
        email.Bind(1, uid).Bind(2, core::AsciiLower(identity.info.Email)).Run();
    }
    co_return SignInAs(uid);
}

void FirebaseAuth::SignOut() {
    // With nobody signed in there is nothing to change, and returning here keeps StateChanged from
    // being raised for it.
    if (!LocalCloud::IsStarted() || LocalCloud::SignedInUid().empty()) return;
    LocalCloud::SetSignedIn({}, nullptr);
    stateChanged_.Invoke();
}

core::Task<std::shared_ptr<FirebaseAuthUser>>
FirebaseAuthUser::LinkWithCredentialAsync(Credential credential) const {
    // Copied before the wait, so nothing after it reads this object, which its owner may have let
    // go of in the meantime.
    const std::string uid = UserId;
    co_await AuthRoundTrip();
    RequireSignedIn(uid);
    const auto identity = VerifyCredential(credential);
    auto account = LoadAccount(uid);
    if (!account) throw FirebaseAuthException(AuthError::UserNotFound, "The user account no longer exists.");
    // An account holds at most one identity per provider. This and the other refusals below come
    // before the first write, so a refused link leaves the account as it was.
    for (const auto& info : account->ProviderData)
        if (info.ProviderId == identity.providerId)
            throw FirebaseAuthException(AuthError::ProviderAlreadyLinked,
                                        "User has already been linked to the given provider.");
    if (auto owner = AccountOfProvider(identity.providerId, identity.providerUid); owner && *owner != uid)
        throw FirebaseAuthException(AuthError::CredentialAlreadyInUse,
                                    "This credential is already associated with a different user account.");
    if (identity.providerId == EmailAuthProvider::ProviderId) {
        if (!LooksLikeEmail(identity.info.Email))
            throw FirebaseAuthException(AuthError::InvalidEmail, "The email address is badly formatted.");
        if (credential.Secret.size() < 6)
            throw FirebaseAuthException(AuthError::WeakPassword, "Password should be at least 6 characters.");
        // AccountOfProvider knows only password identities, while an address may also sit on an
        // account made with Google or Facebook. Leaving out the user's own uid lets such an
        // account add a password to the address it already has.
        SqliteStatement taken(LocalCloud::Server(),
                              "SELECT uid FROM accounts WHERE email = ?1 AND uid <> ?2");
        taken.Bind(1, identity.info.Email).Bind(2, uid);
        if (taken.NextRow())
            throw FirebaseAuthException(AuthError::EmailAlreadyInUse,
                                        "The email address is already in use by another account.");
        const auto salt = crypto::RandomBytes(16);
        SqliteStatement set(LocalCloud::Server(),
                            "UPDATE accounts SET email = ?2, password_hash = ?3, salt = ?4 WHERE uid = ?1");
        set.Bind(1, uid)
            .Bind(2, identity.info.Email)
            .Bind(3, HashPassword(credential.Secret, salt))
            .Bind(4, crypto::ToHex(salt))
            .Run();
    }
    Attach(uid, identity.providerId, identity.providerUid);
    // A linked account is no longer anonymous; the new provider fills in what it lacked.
    SqliteStatement(LocalCloud::Server(),
                    "DELETE FROM account_providers WHERE uid = ?1 AND provider_id = 'firebase'")
        .Bind(1, uid)
        .Run();
    // Only empty fields are filled: an account named "Rex" without a photo keeps its name and
    // takes the provider's photo. A password credential carries neither, so it changes just the
    // anonymous flag.
    SqliteStatement update(
        LocalCloud::Server(),
        "UPDATE accounts SET anonymous = 0, display_name = CASE WHEN display_name = '' THEN ?2 "
        "ELSE display_name END, photo_url = CASE WHEN photo_url = '' THEN ?3 ELSE photo_url END "
        "WHERE uid = ?1");
    update.Bind(1, uid).Bind(2, identity.info.DisplayName).Bind(3, identity.info.PhotoUrl).Run();
    RefreshSignedIn(uid);
    // The object the method was called on is not updated; the caller has to go on with the
    // returned one.
    co_return LoadAccount(uid);
}

core::Task<std::shared_ptr<FirebaseAuthUser>> FirebaseAuthUser::UnlinkAsync(std::string providerId) const {
    const std::string uid = UserId;
    co_await AuthRoundTrip();
    RequireSignedIn(uid);
    SqliteStatement remove(LocalCloud::Server(),
                           "DELETE FROM account_providers WHERE uid = ?1 AND provider_id = ?2");
    remove.Bind(1, uid).Bind(2, providerId).Run();
    // The count belongs to the DELETE just run, so it has to be read before another statement
    // changes it. Zero means the provider was not linked.
    if (LocalCloud::Server().Changes() == 0)
        throw FirebaseAuthException(AuthError::NoSuchProvider,
                                    "User was not linked to an account with the given provider.");
    RefreshSignedIn(uid);
    co_return LoadAccount(uid);
}

// Replaces both fields: an empty string clears the stored value, so a caller who wants to change
// only the name must pass the current photo along with it.
core::Task<void> FirebaseAuthUser::UpdateUserProfileAsync(UserProfile profile) const {
    const std::string uid = UserId;
    co_await AuthRoundTrip();
    RequireSignedIn(uid);
    SqliteStatement update(LocalCloud::Server(),
                           "UPDATE accounts SET display_name = ?2, photo_url = ?3 WHERE uid = ?1");
    update.Bind(1, uid).Bind(2, profile.DisplayName).Bind(3, profile.PhotoUrl).Run();
    RefreshSignedIn(uid);
}

core::Task<void> FirebaseAuthUser::DeleteAsync() const {
    const std::string uid = UserId;
    co_await AuthRoundTrip();
    RequireSignedIn(uid);
    // The provider rows go too, or the identity would still lead to the removed uid and its next
    // sign-in would end in UserNotFound instead of a new account.
    SqliteStatement(LocalCloud::Server(), "DELETE FROM account_providers WHERE uid = ?1").Bind(1, uid).Run();
    SqliteStatement(LocalCloud::Server(), "DELETE FROM accounts WHERE uid = ?1").Bind(1, uid).Run();
    // Comes last, so that listeners raised by it find the account already gone and no current
    // user.
    FirebaseAuth::DefaultInstance().SignOut();
}

} // namespace services::firebase
