#include <gtest/gtest.h>

#include "services/crypto/Crypto.h"

using namespace services::crypto;

TEST(Crypto, HmacSha256MatchesThePublishedVector) {
    // RFC 4231, test case 2.
    EXPECT_EQ(ToHex(HmacSha256("Jefe", "what do ya want for nothing?")),
              "5bdcc146bf60754e6a042426089575c75a003f089d2739839dec58b964ec3843");
}

TEST(Crypto, Base64RoundTripsEveryLengthAndReadsBothAlphabets) {
    for (std::size_t n = 0; n < 40; ++n) {
        Bytes data(n);
        for (std::size_t i = 0; i < n; ++i)
            data[i] = static_cast<std::uint8_t>(i * 37 + 251);
        const std::string text = Base64Encode(data);
        EXPECT_EQ(Base64Decode(text), data) << n;
        std::string bare = text;
        while (!bare.empty() && bare.back() == '=')
            bare.pop_back();
        EXPECT_EQ(Base64Decode(bare), data) << "without padding, " << n;
    }
    EXPECT_EQ(Base64Decode("-_8"), Base64Decode("+/8="));
}

TEST(Crypto, Base64RefusesWhatNoEncoderWrites) {
    const char* bad[] = {"A", "QQ=A", "Q===", "QR==", "QQ=", "a b", "!!!!", "QUJD\n"};
    for (const char* text : bad)
        EXPECT_FALSE(Base64Decode(text).has_value()) << text;
}

TEST(Crypto, EqualityNeedsEqualLengthAndBytes) {
    EXPECT_TRUE(ConstantTimeEquals(Bytes{1, 2, 3}, Bytes{1, 2, 3}));
    EXPECT_FALSE(ConstantTimeEquals(Bytes{1, 2, 3}, Bytes{1, 2, 4}));
    EXPECT_FALSE(ConstantTimeEquals(Bytes{1, 2, 3}, Bytes{1, 2}));
    EXPECT_TRUE(ConstantTimeEquals(std::string_view(""), std::string_view("")));
    EXPECT_FALSE(ConstantTimeEquals(std::string_view("abc"), std::string_view("abd")));
}

TEST(Crypto, GuidsAreVersionFourAndDiffer) {
    const std::string a = NewGuid(), b = NewGuid();
    ASSERT_EQ(a.size(), 36u);
    EXPECT_NE(a, b);
    for (std::size_t i : {8u, 13u, 18u, 23u})
        EXPECT_EQ(a[i], '-');
    EXPECT_EQ(a[14], '4');
    EXPECT_NE(std::string("89ab").find(a[19]), std::string::npos);
    EXPECT_EQ(RandomToken(32).size(), 43u);
}
