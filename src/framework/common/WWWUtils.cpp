/*
 * Builds web requests for the usual methods and reads answers back as JSON. The text and byte
 * overloads both end in WithBody; the JSON forms first pass through Json, which turns the object
 * into text and adds the content type. Get alone skips that path, since it carries no body.
 */
#include "framework/common/WWWUtils.h"

#include <utility>

namespace framework::WWWUtils {
namespace {
// The body is taken by value and moved into the request, so a caller's temporary text is not
// copied a second time.
engine::WebRequest WithBody(const char* method, std::string_view url, std::string body) {
    engine::WebRequest request(method, std::string(url));
    request.body = std::move(body);
    return request;
}
std::string Bytes(std::span<const std::uint8_t> data) {
    // Passing the length keeps zero bytes inside the data; building from the pointer alone would
    // stop at the first one.
    return std::string(reinterpret_cast<const char*>(data.data()), data.size());
}
engine::WebRequest Json(const char* method, std::string_view url, const core::Json& object) {
    auto request = WithBody(method, url, core::WriteJson(object));
    request.Header("Content-Type", "application/json");
    return request;
}
} // namespace

engine::WebRequest Get(std::string_view url) {
    return engine::WebRequest("GET", std::string(url));
}
engine::WebRequest Post(std::string_view url, std::string_view data) {
    return WithBody("POST", url, std::string(data));
}
engine::WebRequest Post(std::string_view url, std::span<const std::uint8_t> data) {
    return WithBody("POST", url, Bytes(data));
}
engine::WebRequest Put(std::string_view url, std::string_view data) {
    return WithBody("PUT", url, std::string(data));
}
engine::WebRequest Put(std::string_view url, std::span<const std::uint8_t> data) {
    return WithBody("PUT", url, Bytes(data));
}
engine::WebRequest Delete(std::string_view url, std::string_view data) {
    return WithBody("DELETE", url, std::string(data));
}
engine::WebRequest Delete(std::string_view url, std::span<const std::uint8_t> data) {
    return WithBody("DELETE", url, Bytes(data));
}
engine::WebRequest PostJson(std::string_view url, const core::Json& objectToSerialize) {
    return Json("POST", url, objectToSerialize);
}
engine::WebRequest PutJson(std::string_view url, const core::Json& objectToSerialize) {
    return Json("PUT", url, objectToSerialize);
}
engine::WebRequest DeleteJson(std::string_view url, const core::Json& objectToSerialize) {
    return Json("DELETE", url, objectToSerialize);
}

core::Task<engine::WebResponse> SendSync(engine::WebRequest request) {
    // The request is moved into the client, and the task handed back is the client's own.
    return engine::WebClient::Send(std::move(request));
}

std::optional<core::Json> DeserializeJsonResponse(const engine::WebResponse& response) {
    auto parsed = core::ParseJson(response.body);
    // This test has to come before `parsed.value` is dereferenced and moved from below.
    if (!parsed) return std::nullopt;
    return std::move(*parsed.value);
}

} // namespace framework::WWWUtils
