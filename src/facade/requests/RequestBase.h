#pragma once
// A game request to a backend and its outcome. T is the response type: a record with a
// ReadJson(const core::JsonReader&, T&) next to it, std::string (the body as it came) or core::Json.
#include <cstdint>
#include <string>
#include <utility>

#include "core/json/JsonMembers.h"

namespace framework {

enum class HttpRequestType : std::int32_t { GET = 0, POST = 1, DELETE = 2 };

enum class GameRequestError : std::int32_t {
    NoError = 0,
    SondelError = 1,
    NotLoggedInError = 2,
    HttpError = 3,
    TimeoutError = 4,
    ServerError = 5,
    NotInitError = 6,
    NetworkError = 7,
};

enum class RequestType : std::int32_t { Optional = 0, Mandatory = 1, Wallet = 2, WalletOptional = 3 };

const char* ToString(GameRequestError error);
const char* ToString(HttpRequestType type);

template <typename T> class RequestBase {
public:
    virtual ~RequestBase() = default;

    std::string OverrideServerUrl; // replaces the default server when not empty
    std::string Url;               // the path
    std::string PostData;          // the body
    HttpRequestType Type = HttpRequestType::GET;
    T Response{};
    GameRequestError ErrorCode = GameRequestError::NoError;
    std::string ErrorMessage;

    virtual void SetResponseData(T data) { Response = std::move(data); }
    virtual void SetErrorCode(GameRequestError errCode, std::string message) {
        ErrorCode = errCode;
        ErrorMessage = std::move(message);
    }
    virtual void PreparePostData(const std::string& nickname, std::int64_t seed) {
        (void)nickname;
        (void)seed;
    }
};

struct PlayerPublicStateResponse {
    std::string PlayerName;
};

inline constexpr auto kPlayerPublicStateResponseMembers =
    core::JsonMembers(core::Member("PlayerName", &PlayerPublicStateResponse::PlayerName));

inline void ReadJson(const core::JsonReader& reader, PlayerPublicStateResponse& value) {
    core::ReadMembers(reader, value, kPlayerPublicStateResponseMembers);
}

class RequestPublicPlayerProgress : public RequestBase<PlayerPublicStateResponse> {
public:
    explicit RequestPublicPlayerProgress(const std::string& playerId) {
        Url = "player/" + playerId + "/public";
        Type = HttpRequestType::GET;
    }
};

} // namespace framework
