#pragma once
// The SDK's consent records and their wire form: the consent list the consent service answers with,
// and the answer texts.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/json/Json.h"

namespace Sondel::ConsentRecords {

enum class Answer { NotAnswered = 0, Obsolete = 1, Yes = 2, No = 3 };

struct Section {
    std::string Id;
    std::string Text;
    std::string Locale;
    std::string Url;
};

struct Consent {
    std::string Id;
    std::string Version;
    ConsentRecords::Answer Answer = ConsentRecords::Answer::NotAnswered;
    std::vector<Section> Sections;
    std::map<std::string, std::string> Properties;
    std::map<std::string, std::string> AnswerProperties;
    std::vector<std::string> Grants;
    std::int64_t Modified = 0; // seconds
    bool AnswerEnabled = true;
};

// "NOT_ANSWERED", "OBSOLETE", "YES", "NO"; "UNKNOWN" for any other value.
std::string AnswerText(Answer answer);
// "YES", "NO", "OBSOLETE"; anything else is NotAnswered.
Answer ParseAnswer(std::string_view text);
// The answer's name ("NotAnswered", "Obsolete", "Yes", "No").
const char* ToString(Answer answer);

// A consent list payload ({"consents": [...]}); the reason when it cannot be read ("Malformed payload"
// when the list is missing, "Parse error: ..." when it is not JSON). Entries without "consentId" or
// "consent" are skipped.
struct ParsedConsents {
    std::vector<Consent> consents;
    std::optional<std::string> error;
};
ParsedConsents ParseConsentList(std::string_view payload);

} // namespace Sondel::ConsentRecords
