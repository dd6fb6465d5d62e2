/*
 * Converts the details of one play to and from JSON, with the target word passing through UTF-8 in
 * both directions. Reading is lenient about absence and strict about type: a missing or null
 * member keeps the struct's default, but a wrong type throws, so the caller never gets half-read
 * details.
 */
#include "level/LevelDetails.h"

#include <stdexcept>

#include "level/LevelText.h"

namespace level {

core::Json ToJson(const LevelDetails& d) {
    core::Json j = core::Json::object();
    j["letterCount"] = d.letterCount;
    j["step"] = d.step;
    j["targetWord"] = ToUtf8(d.targetWord);
    j["isHardLevel"] = d.isHardLevel;
    return j;
}

LevelDetails LevelDetailsFromJson(const core::Json& j) {
    if (!j.is_object()) throw std::runtime_error("levelDetails is not an object");
    LevelDetails d;
    auto readInt = [&](const char* key, std::int32_t& out) {
        auto it = j.find(key);
        if (it == j.end() || it->is_null()) return;
        // Only a JSON integer passes: 6 is taken, while 6.0 and "6" throw with the member's name
        // in the message.
        if (!it->is_number_integer())
            throw std::runtime_error(std::string("levelDetails.") + key + " is not an integer");
        out = it->get<std::int32_t>();
    };
    readInt("letterCount", d.letterCount);
    readInt("step", d.step);
    if (auto it = j.find("targetWord"); it != j.end() && !it->is_null()) {
        if (!it->is_string()) throw std::runtime_error("levelDetails.targetWord is not a string");
        d.targetWord = FromUtf8(it->get_ref<const std::string&>());
    }
    if (auto it = j.find("isHardLevel"); it != j.end() && !it->is_null()) {
        if (!it->is_boolean()) throw std::runtime_error("levelDetails.isHardLevel is not a bool");
        d.isHardLevel = it->get<bool>();
    }
    return d;
}

} // namespace level
