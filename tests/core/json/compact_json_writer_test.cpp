#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "core/json/Json.h"

// The compact writer must give nlohmann's own bytes: stored trees, caches and messages written by
// older builds are compared with new ones as text.
namespace {
using core::Json;

std::string Theirs(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

TEST(CompactJsonWriter, WritesNlohmannsBytesForEveryKindOfValue) {
    const std::vector<Json> cases = {
        nullptr, true, false, 0, -1,
        std::numeric_limits<std::int64_t>::min(), std::numeric_limits<std::int64_t>::max(),
        std::numeric_limits<std::uint64_t>::max(), 0.1, -0.0, 1e300, 2.0, 5e-324,
        std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
        "", "plain", "quote \" and backslash \\ and slash /",
        "\b\f\n\r\t", std::string("nul \0 byte", 10), "\x01\x1f\x7f",
        "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x98\x80",          // valid UTF-8 stays as it is
        "bad \xff tail", "cut \xe2\x82", "\xc3(", "\xed\xa0\x80", // invalid ones are replaced
        Json::array(), Json::object(), Json::array({Json::array(), Json::object()}),
        Json::binary({1, 2, 3}, 7), Json::binary({}),
        Json{{"z", 1}, {"a", Json{{"y", "\n"}, {"b", Json::array({1, 2.5, "x", nullptr})}}}},
        Json{{"k\"ey\x01", "v"}, {"\xc3\xa9", 1}, {"", Json::object()}},
    };
    for (const auto& value : cases)
        EXPECT_EQ(core::WriteJson(value), Theirs(value)) << Theirs(value);
}

// Long texts are looked at eight bytes at a time: a byte that needs care is found wherever it sits in
// a word, and the bytes just inside the plain range (space, '~', DEL) are not taken for one.
TEST(CompactJsonWriter, EveryPlaceInALongTextIsLookedAt) {
    const std::vector<std::string> marks = {"\"", "\\", "\x1f", "\x01", " ", "~", "\x7f", "!", "#", "[", "]",
                                            "\xc3\xa9", "\xff"};
    for (const auto& mark : marks)
        for (std::size_t length = 0; length <= 20; ++length)
            for (std::size_t at = 0; at <= length; ++at) {
                std::string text(length, 'a');
                text.insert(at, mark);
                ASSERT_EQ(core::WriteJson(Json(text)), Theirs(Json(text))) << length << " " << at;
                const Json object{{text, text}};
                ASSERT_EQ(core::WriteJson(object), Theirs(object)) << length << " " << at;
            }
}

// Random trees of every kind, deeply nested, with keys and strings drawn from bytes that need care.
Json RandomValue(std::mt19937& random, int depth) {
    static const std::vector<std::string> pieces = {"a", "League_1", "\"", "\\", "\n", "\x02", "\x7f",
                                                    "\xc3\xa9", "\xe2\x82\xac", "\xff", "\xe2", " ", "/"};
    const auto text = [&] {
        std::string out;
        for (int n = std::uniform_int_distribution<int>(0, 5)(random); n > 0; --n)
            out += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(random)];
        return out;
    };
    const int kind = std::uniform_int_distribution<int>(0, depth > 0 ? 8 : 6)(random);
    switch (kind) {
    case 0: return nullptr;
    case 1: return std::uniform_int_distribution<int>(0, 1)(random) == 1;
    case 2: return std::uniform_int_distribution<std::int64_t>(std::numeric_limits<std::int64_t>::min())(random);
    case 3: return std::uniform_int_distribution<std::uint64_t>()(random);
    case 4: return std::uniform_real_distribution<double>(-1e6, 1e6)(random);
    case 5:
    case 6: return text();
    case 7: {
        Json array = Json::array();
        for (int n = std::uniform_int_distribution<int>(0, 4)(random); n > 0; --n)
            array.push_back(RandomValue(random, depth - 1));
        return array;
    }
    default: {
        Json object = Json::object();
        for (int n = std::uniform_int_distribution<int>(0, 4)(random); n > 0; --n)
            object[text()] = RandomValue(random, depth - 1);
        return object;
    }
    }
}

TEST(CompactJsonWriter, RandomTreesGiveNlohmannsBytes) {
    std::mt19937 random(20261228);
    for (int i = 0; i < 300; ++i) {
        const Json value = RandomValue(random, 6);
        ASSERT_EQ(core::WriteJson(value), Theirs(value)) << "tree " << i;
    }
}

// The game's own documents: every JSON file of the content folder.
TEST(CompactJsonWriter, TheContentDocumentsGiveNlohmannsBytes) {
    int compared = 0;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(PELLUM_CONTENT_DIR)) {
        if (entry.path().extension() != ".json") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        auto parsed = core::ParseJson(text.str());
        if (!parsed) continue;
        EXPECT_EQ(core::WriteJson(*parsed.value), Theirs(*parsed.value)) << entry.path();
        ++compared;
    }
    EXPECT_GT(compared, 10);
}

} // namespace
