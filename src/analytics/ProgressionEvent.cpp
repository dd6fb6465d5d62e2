/*
 * Stores a progression event's named parameters and renders them for the reports. Parameters enter
 * through AddParam, are split by type into numeric and other maps, and the numeric ones join
 * duration and attempt in ProgressionValue, which ToString embeds in its text.
 */
#include "analytics/ProgressionEvent.h"

#include <cmath>

#include "core/text/AsciiCase.h"

namespace framework::analytics {
namespace {

// Halves away from zero, as the reports have always rounded.
double RoundTwoPlaces(double value) {
    // 2.375 becomes 237.5, then 238, then 2.38; -2.375 gives -2.38.
    return std::round(value * 100.0) / 100.0;
}

core::Json Item(const std::string& key, double value, const std::string& type) {
    // With type "win", key "duration" becomes "win_duration"; with an empty type it stays
    // "duration".
    return core::Json{{"key", type.empty() ? key : type + "_" + key}, {"value", value}};
}

} // namespace

void ProgressionEvent::AddParam(const std::string& name, const core::Json& value, bool overrideExisting) {
    if (value.is_null()) return;
    if (eventParams_.contains(name) && !overrideExisting) return;
    eventParams_[name] = value;
}

void ProgressionEvent::AddParams(const core::Json& params, bool overrideExisting) {
    if (!params.is_object()) return;
    for (auto it = params.begin(); it != params.end(); ++it)
        AddParam(it.key(), it.value(), overrideExisting);
}

bool ProgressionEvent::HasParam(const std::string& name) const {
    return eventParams_.contains(name);
}

core::Json ProgressionEvent::NumericEventParams() const {
    core::Json numeric = core::Json::object();
    // Booleans are not numbers to the JSON library, so they land in NonNumericEventParams.
    // Integers beyond 2^53 may lose their last digits as doubles.
    for (auto it = eventParams_.begin(); it != eventParams_.end(); ++it)
        if (it.value().is_number()) numeric[it.key()] = it.value().get<double>();
    return numeric;
}

core::Json ProgressionEvent::NonNumericEventParams() const {
    core::Json other = core::Json::object();
    for (auto it = eventParams_.begin(); it != eventParams_.end(); ++it)
        if (!it.value().is_number()) other[it.key()] = it.value();
    return other;
}

std::string ProgressionEvent::ProgressionValue() const {
    core::Json items = core::Json::array();
    auto add = [&](core::Json item) {
        // The test sees the rounded duration: 0.004 seconds rounds to 0 and is left out. Other
        // parameters are not rounded, so 0.004 stays there.
        if (item["value"].get<double>() != 0.0) items.push_back(std::move(item));
    };
    add(Item("duration", RoundTwoPlaces(duration), ProgressionType));
    add(Item("attempt", RoundTwoPlaces(attempt), ProgressionType));
    const core::Json numeric = NumericEventParams();
    for (auto it = numeric.begin(); it != numeric.end(); ++it)
        add(Item(it.key(), it.value().get<double>(), ProgressionType));
    return core::WriteJson(items);
}

std::string ProgressionEvent::ToString() const {
    if (Progression01.empty()) return "Something went wrong while serializing event: " + Progression02;
    // Lower-casing covers parameter names and values too, so the text is for reading and cannot
    // restore the event.
    return core::AsciiLower("Progression01: " + Progression01 + " -- Progression02: " + Progression02 +
                 " -- ProgressionType: " + ProgressionType + " -- ProgressionValue: " + ProgressionValue() +
                 " -- EventParams: " + core::WriteJson(eventParams_));
}

} // namespace framework::analytics
