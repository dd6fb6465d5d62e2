#pragma once
// Builders of web requests (not sent until SendSync or engine::WebClient::Send), and reading a JSON answer.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"
#include "core/json/JsonReader.h"
#include "core/tasks/Task.h"
#include "engine/net/WebRequest.h"

namespace framework::WWWUtils {

engine::WebRequest Get(std::string_view url);
// The body goes as raw bytes (text as UTF-8).
engine::WebRequest Post(std::string_view url, std::string_view data);
engine::WebRequest Post(std::string_view url, std::span<const std::uint8_t> data);
engine::WebRequest Put(std::string_view url, std::string_view data);
engine::WebRequest Put(std::string_view url, std::span<const std::uint8_t> data);
engine::WebRequest Delete(std::string_view url, std::string_view data);
engine::WebRequest Delete(std::string_view url, std::span<const std::uint8_t> data);
// The JSON forms carry the object's JSON text and "Content-Type: application/json".
engine::WebRequest PostJson(std::string_view url, const core::Json& objectToSerialize);
engine::WebRequest PutJson(std::string_view url, const core::Json& objectToSerialize);
engine::WebRequest DeleteJson(std::string_view url, const core::Json& objectToSerialize);

// Sends the request; the task completes when the request has (it waits on the frame loop, never blocks
// it, and ends at the latest with the request's time limit).
core::Task<engine::WebResponse> SendSync(engine::WebRequest request);

// The answer's body as JSON; nothing when it is not JSON.
std::optional<core::Json> DeserializeJsonResponse(const engine::WebResponse& response);

// The body read into a T (defaults first, then every member present); nothing when it is not a JSON object.
template <core::JsonRecord T> std::optional<T> DeserializeJsonResponse(const engine::WebResponse& response) {
    auto json = DeserializeJsonResponse(response);
    if (!json || !json->is_object()) return std::nullopt;
    return core::FromJson<T>(*json, "response");
}

} // namespace framework::WWWUtils
