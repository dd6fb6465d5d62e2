#include <gtest/gtest.h>

#include "services/sondel/SondelSignature.h"

using services::SignSondelText;
using services::VerifySondelSignature;

TEST(SondelSignature, SignsWithThePaddedSecretInTheFirmsBase64) {
    // Reference values computed independently (HMAC-SHA256, key padded with "=" to 32 characters,
    // Base64 without padding, "+" written as "-").
    EXPECT_EQ(SignSondelText("Jefe", "what do ya want for nothing?"),
              "WpW3RzbWh54PmZSCyvbUg57c7G/0CqMioJtcaUfiQxU");
    EXPECT_EQ(SignSondelText("a-test-secret", "1700000000"), "nKiZwI6meT4k66XBzrxIDwcMFbU6hhOr/mn0SkQcw7U");
    // A secret of 32 characters or more is used as it is.
    EXPECT_EQ(SignSondelText("0123456789abcdef0123456789abcdefXYZ", R"({"a":1})"),
              "HZI5O22pzbZwrQS0LbEgSrqz6Mb7cquTrfpa89YzLb0");
    EXPECT_EQ(SignSondelText("k4", "hello"), "9-UAcIx4mriUAI4-7jk30GULTREmd-DFUE0D/BlRqsY");
}

TEST(SondelSignature, VerifiesOnlyTheRightBytesAndRefusesWhatDoesNotDecode) {
    const std::string text = R"({"app":{"appId":"x"}})";
    const std::string good = SignSondelText("secret", text);
    EXPECT_TRUE(VerifySondelSignature("secret", text, good));
    // The same bytes in the URL-safe alphabet, and with padding.
    std::string urlSafe = good;
    for (char& c : urlSafe)
        if (c == '/') c = '_';
    EXPECT_TRUE(VerifySondelSignature("secret", text, urlSafe));
    EXPECT_TRUE(VerifySondelSignature("secret", text, good + "="));

    EXPECT_FALSE(VerifySondelSignature("other", text, good));
    EXPECT_FALSE(VerifySondelSignature("secret", text + " ", good));
    EXPECT_FALSE(VerifySondelSignature("secret", text, ""));
    EXPECT_FALSE(VerifySondelSignature("secret", text, good.substr(0, good.size() - 4)));
    EXPECT_FALSE(VerifySondelSignature("secret", text, "***not base64***"));
    EXPECT_FALSE(VerifySondelSignature("secret", text, good.substr(0, 10) + "!" + good.substr(11)));
}
