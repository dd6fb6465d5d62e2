/*
 * Checks that the WWWUtils builders fill in method, address, body and headers, and that JSON
 * answers are read into a type or yield nothing. No request is sent: the builders' results are
 * inspected directly, and a response is made by hand with its body replaced between checks.
 */
#include <gtest/gtest.h>

#include "framework/common/WWWUtils.h"

using namespace framework;

namespace {
// The defaults show which fields were read: a key missing from the JSON leaves "none" in place.
struct Reply {
    int code = 0;
    std::string name = "none";
};
// Maps the JSON keys to the fields of Reply for the typed form of DeserializeJsonResponse.
void ReadJson(const core::JsonReader& reader, Reply& reply) {
    reader.Read("code", reply.code);
    reader.Read("name", reply.name);
}
} // namespace

TEST(WWWUtils, BuildersSetMethodBodyAndTheJsonContentType) {
    const auto get = WWWUtils::Get("https://example.org/a");
    EXPECT_EQ(get.method, "GET");
    EXPECT_EQ(get.url, "https://example.org/a");
    EXPECT_TRUE(get.body.empty());

    const std::uint8_t bytes[] = {0x00, 0xFF, 0x41};
    const auto post = WWWUtils::Post("https://example.org/b", std::span<const std::uint8_t>(bytes));
    EXPECT_EQ(post.method, "POST");
    // The length is given because the body starts with a zero byte, at which a plain literal would
    // end.
    EXPECT_EQ(post.body, std::string("\x00\xFF\x41", 3));
    EXPECT_EQ(WWWUtils::Delete("u", "x").method, "DELETE");
    EXPECT_EQ(WWWUtils::Put("u", "x").method, "PUT");

    const auto json = WWWUtils::PutJson("https://example.org/c", core::Json{{"a", 1}});
    EXPECT_EQ(json.method, "PUT");
    EXPECT_EQ(json.body, R"({"a":1})");
    ASSERT_EQ(json.headers.size(), 1u);
    EXPECT_EQ(json.headers[0], (std::pair<std::string, std::string>{"Content-Type", "application/json"}));
    EXPECT_EQ(WWWUtils::DeleteJson("u", core::Json::object()).method, "DELETE");
    EXPECT_EQ(WWWUtils::PostJson("u", core::Json::object()).method, "POST");
}

TEST(WWWUtils, AJsonAnswerReadsIntoATypeOrGivesNothing) {
    engine::WebResponse response;
    response.body = R"({"code": 7})";
    const auto reply = WWWUtils::DeserializeJsonResponse<Reply>(response);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->code, 7);
    EXPECT_EQ(reply->name, "none");
    EXPECT_EQ(WWWUtils::DeserializeJsonResponse(response), core::Json::parse(R"({"code": 7})"));

    response.body = "<html>oops</html>";
    EXPECT_FALSE(WWWUtils::DeserializeJsonResponse(response));
    EXPECT_FALSE(WWWUtils::DeserializeJsonResponse<Reply>(response));
    // This is valid JSON but an array, so it cannot fill a Reply and must also give nothing.
    response.body = "[1, 2]";
    EXPECT_FALSE(WWWUtils::DeserializeJsonResponse<Reply>(response));
}
