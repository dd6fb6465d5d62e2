/*
 * Feeds consent payloads to the parser as text and checks what comes out, without a backend. A
 * broken entry costs just that entry, while a payload of the wrong shape or invalid JSON yields an
 * error for the whole list. Answer texts are converted in both directions.
 */
#include <gtest/gtest.h>

#include "privacy/sdk/ConsentRecords.h"

using namespace Sondel::ConsentRecords;

TEST(ConsentRecords, APayloadIsReadEntryByEntryAndBrokenEntriesAreSkipped) {
    // Of the four entries two survive: "no-body" lacks the consent object and the third lacks an
    // id. "odd" is kept, because an unknown answer text counts as not answered.
    const auto parsed = ParseConsentList(R"({"consents":[
        {"consentId":"tos","version":"2","answer":"YES","modified":1700000000999,"properties":{"by":"me"},
         "consent":{"sections":[{"id":"title","text":"T","locale":"en","url":""}],"properties":{"answer-enabled":"false"},
                    "grants":["a"]}},
        {"consentId":"no-body","answer":"NO"},
        {"version":"1","consent":{}},
        {"consentId":"odd","answer":"maybe","consent":{}}]})");
    ASSERT_FALSE(parsed.error);
    ASSERT_EQ(parsed.consents.size(), 2u);
    const auto& tos = parsed.consents[0];
    EXPECT_EQ(tos.Answer, Answer::Yes);
    EXPECT_EQ(tos.Modified, 1700000000); // milliseconds, stored in seconds
    EXPECT_EQ(tos.AnswerProperties.at("by"), "me");
    // The flag comes from the text "false" in the properties inside the consent, not from those
    // beside the answer. Without it the default is true, as the second entry shows.
    EXPECT_FALSE(tos.AnswerEnabled);
    ASSERT_EQ(tos.Sections.size(), 1u);
    EXPECT_EQ(tos.Sections[0].Text, "T");
    EXPECT_EQ(tos.Grants, std::vector<std::string>{"a"});
    EXPECT_EQ(parsed.consents[1].Answer, Answer::NotAnswered);
    EXPECT_TRUE(parsed.consents[1].AnswerEnabled);
}

TEST(ConsentRecords, MalformedPayloadsAndAnswerTexts) {
    EXPECT_EQ(ParseConsentList(R"({"list":[]})").error, "Malformed payload");
    EXPECT_EQ(ParseConsentList("[]").error, "Malformed payload");
    EXPECT_TRUE(ParseConsentList("{not json").error->starts_with("Parse error: "));
    for (auto answer : {Answer::NotAnswered, Answer::Obsolete, Answer::Yes, Answer::No})
        EXPECT_EQ(ParseAnswer(AnswerText(answer)), answer);
    // A value outside the enum still gets a text, so converting it needs no range check by the
    // caller.
    EXPECT_EQ(AnswerText(static_cast<Answer>(9)), "UNKNOWN");
    EXPECT_EQ(ParseAnswer("yes"), Answer::NotAnswered); // exact texts only
}
