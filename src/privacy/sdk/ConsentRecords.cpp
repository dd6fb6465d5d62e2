/*
 * Reads a consent list payload into Consent records and converts answers to and from their wire
 * texts. Only a payload that is not JSON, or that has no "consents" array, fails as a whole. Below
 * that level reading is lenient: unusable entries are skipped, and fields that are missing or of
 * the wrong type fall back to defaults. The same parser serves the service's response and the copy
 * kept on the device, so a change to it affects both.
 */
#include "privacy/sdk/ConsentRecords.h"

namespace Sondel::ConsentRecords {
namespace {

// A missing key and a value that is not a string both give an empty string, so callers cannot tell
// the two apart.
std::string Text(const core::Json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Values that are not strings are dropped one by one: {"age": "12", "n": 3} gives only "age".
std::map<std::string, std::string> TextMap(const core::Json& j, const char* key) {
    std::map<std::string, std::string> out;
    auto it = j.find(key);
    if (it == j.end() || !it->is_object()) return out;
    for (auto entry = it->begin(); entry != it->end(); ++entry)
        if (entry->is_string()) out[entry.key()] = entry->get<std::string>();
    return out;
}

} // namespace

std::string AnswerText(Answer answer) {
    switch (answer) {
    case Answer::NotAnswered: return "NOT_ANSWERED";
    case Answer::Obsolete: return "OBSOLETE";
    case Answer::Yes: return "YES";
    case Answer::No: return "NO";
    }
    // Reached only by a value cast from outside the enumeration; ParseAnswer reads this text back
    // as NotAnswered.
    return "UNKNOWN";
}

// The comparison is exact and case-sensitive, so "yes" is read as NotAnswered.
Answer ParseAnswer(std::string_view text) {
    if (text == "YES") return Answer::Yes;
    if (text == "NO") return Answer::No;
    if (text == "OBSOLETE") return Answer::Obsolete;
    return Answer::NotAnswered;
}

const char* ToString(Answer answer) {
    switch (answer) {
    case Answer::NotAnswered: return "NotAnswered";
    case Answer::Obsolete: return "Obsolete";
    case Answer::Yes: return "Yes";
    case Answer::No: return "No";
    }
    return "NotAnswered";
}

ParsedConsents ParseConsentList(std::string_view payload) {
    ParsedConsents result;
    auto parsed = core::ParseJson(payload);
    if (!parsed) {
        result.error = "Parse error: not JSON at byte " + std::to_string(parsed.errorByte);
        return result;
    }
    const core::Json& root = *parsed.value;
    auto list = root.is_object() ? root.find("consents") : root.end();
    // The object test comes first so that the iterator is examined only when it came from a find
    // on an object.
    if (!root.is_object() || list == root.end() || !list->is_array()) {
        result.error = "Malformed payload";
        return result;
    }
    for (const auto& entry : *list) {
        if (!entry.is_object()) continue;
        auto id = entry.find("consentId");
        auto body = entry.find("consent");
        if (id == entry.end() || !id->is_string() || body == entry.end() || !body->is_object()) continue;
        Consent consent;
        consent.Id = id->get<std::string>();
        consent.Version = Text(entry, "version");
        consent.Answer = ParseAnswer(Text(entry, "answer"));
        // The value is divided by 1000 to give seconds, dropping the remainder: 1500 becomes 1.
        // Integers stay in integer arithmetic, and a missing or non-numeric value leaves 0.
        if (auto modified = entry.find("modified"); modified != entry.end() && modified->is_number())
            consent.Modified = modified->is_number_integer() ? modified->get<std::int64_t>() / 1000
                                                             : static_cast<std::int64_t>(modified->get<double>() / 1000);
        // Two different maps share the key "properties": the entry's own belongs to the answer,
        // the one inside "consent" to the consent itself.
        consent.AnswerProperties = TextMap(entry, "properties");
        if (auto sections = body->find("sections"); sections != body->end() && sections->is_array()) {
            for (const auto& s : *sections) {
                if (!s.is_object()) continue;
                consent.Sections.push_back({Text(s, "id"), Text(s, "text"), Text(s, "locale"), Text(s, "url")});
            }
        }
        consent.Properties = TextMap(*body, "properties");
        // Without this property the answer stays enabled; when it is present, only the exact text
        // "true" keeps it so, and "True" or "1" disables it.
        if (auto enabled = consent.Properties.find("answer-enabled"); enabled != consent.Properties.end())
            consent.AnswerEnabled = enabled->second == "true";
        if (auto grants = body->find("grants"); grants != body->end() && grants->is_array())
            for (const auto& g : *grants)
                if (g.is_string()) consent.Grants.push_back(g.get<std::string>());
        result.consents.push_back(std::move(consent));
    }
    return result;
}

} // namespace Sondel::ConsentRecords
