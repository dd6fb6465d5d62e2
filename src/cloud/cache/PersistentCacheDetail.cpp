/*
 * Converts the side-file record to JSON and back. Parse separates two outcomes that are not a
 * record: blank text or null gives nothing, while broken text throws. lastFetchTime is required;
 * the other members may be absent and then keep the struct's defaults.
 */
#include "cloud/cache/PersistentCacheDetail.h"

#include <stdexcept>

#include "cloud/cache/CacheTime.h"

namespace cloud {

core::Json PersistentCacheDetail::ToJson() const {
    core::Json json = core::Json::object();
    json["CachePath"] = CachePath;
    json["lastFetchTime"] = FormatUtcTime(lastFetchTime);
    json["expireInHours"] = expireInHours;
    json["canExpire"] = canExpire;
    json["FileSize"] = FileSize;
    return json;
}

std::optional<PersistentCacheDetail> PersistentCacheDetail::Parse(const std::string& text) {
    // Text of only spaces, tabs and line breaks counts as empty and never reaches the JSON parser.
    if (text.find_first_not_of(" \t\r\n") == std::string::npos) return std::nullopt;
    const auto parsed = core::ParseJson(text);
    if (!parsed) throw std::runtime_error("the side file is not JSON");
    const core::Json& json = *parsed.value;
    if (json.is_null()) return std::nullopt;
    if (!json.is_object()) throw std::runtime_error("the side file is not an object");
    PersistentCacheDetail detail;
    // A CachePath of another type is ignored, as is FileSize further down; the members that decide
    // expiry throw instead.
    if (auto it = json.find("CachePath"); it != json.end() && it->is_string()) detail.CachePath = *it;
    const auto time = json.find("lastFetchTime");
    if (time == json.end() || !time->is_string())
        throw std::runtime_error("the side file has no lastFetchTime");
    const auto when = ParseUtcTime(time->get<std::string>());
    if (!when) throw std::runtime_error("the side file's lastFetchTime is not a UTC time");
    detail.lastFetchTime = *when;
    // Without this member the 48 hours of kExpireInHours stand.
    if (auto it = json.find("expireInHours"); it != json.end()) {
        if (!it->is_number_integer())
            throw std::runtime_error("the side file's expireInHours is not a number");
        detail.expireInHours = it->get<std::int32_t>();
    }
    // An absent canExpire stays false, which means the entry does not expire.
    if (auto it = json.find("canExpire"); it != json.end()) {
        if (!it->is_boolean()) throw std::runtime_error("the side file's canExpire is not a bool");
        detail.canExpire = it->get<bool>();
    }
    if (auto it = json.find("FileSize"); it != json.end() && it->is_number_integer())
        detail.FileSize = it->get<std::int64_t>();
    return detail;
}

} // namespace cloud
