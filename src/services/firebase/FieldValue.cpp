/*
 * Builds the JSON markers for increments, server times and deletions, and works out the document
 * that a write holding them leaves behind. ApplyWrite picks the walk: MergeInto recurses through
 * nested maps and SetPath follows one dotted name. Both hand single values to Resolve, which
 * returns the value to store or signals a deletion through a flag.
 */
#include "services/firebase/FieldValue.h"

#include <string>

namespace services::firebase {
namespace {
constexpr const char* kMarker = "$fieldValue";
constexpr const char* kTimestamp = "$timestamp";

core::Json Marker(const char* kind) {
    core::Json marker = core::Json::object();
    marker[kMarker] = kind;
    return marker;
}

// Empty for a plain value, which Resolve takes as the sign to store it unchanged.
std::string KindOf(const core::Json& value) {
    if (!IsFieldValue(value)) return {};
    return value[kMarker].get<std::string>();
}

// A marker or a plain value as it is stored over `current` (which may be missing).
core::Json Resolve(const core::Json* current, const core::Json& value, std::int64_t nowMs, bool resolveTimes,
                   bool& remove) {
    remove = false;
    const std::string kind = KindOf(value);
    if (kind.empty()) return value;
    if (kind == "delete") {
        remove = true;
        return nullptr;
    }
    // The null stands in for a time not yet set; the field is still written, unlike a deletion.
    if (kind == "serverTimestamp") return resolveTimes ? Timestamp::FromMilliseconds(nowMs) : core::Json();
    // An increment over a missing or non-numeric value starts from zero.
    const core::Json& by = value["by"];
    const bool base = current && current->is_number();
    // One floating-point side is enough to make the sum floating: 5 plus 0.5 gives 5.5, while 5
    // plus 2 stays the integer 7.
    if (by.is_number_float() || (base && current->is_number_float())) {
        const double start = base ? current->get<double>() : 0.0;
        return start + by.get<double>();
    }
    const std::int64_t start = base ? current->get<std::int64_t>() : 0;
    return start + by.get<std::int64_t>();
}

void MergeInto(core::Json& target, const core::Json& data, std::int64_t nowMs, bool resolveTimes) {
    for (auto it = data.begin(); it != data.end(); ++it) {
        const core::Json& value = it.value();
        // Only plain maps are entered. A stored time is an object too, but merged into an existing
        // map it would become one member among others and no longer read as a time.
        if (value.is_object() && !IsFieldValue(value) && !Timestamp::Milliseconds(value)) {
            core::Json& child = target[it.key()];
            // A missing or non-map value gives way to an empty map; an existing map keeps the
            // entries the write does not name.
            if (!child.is_object()) child = core::Json::object();
            MergeInto(child, value, nowMs, resolveTimes);
            continue;
        }
        // Looked up with contains first, because indexing a missing key would insert a null there.
        const core::Json* current = target.contains(it.key()) ? &target[it.key()] : nullptr;
        bool remove = false;
        core::Json resolved = Resolve(current, value, nowMs, resolveTimes, remove);
        if (remove)
            target.erase(it.key());
        else
            target[it.key()] = std::move(resolved);
    }
}

// Every marker inside a plain value (a Set's own data) resolved without a stored value under it.
core::Json ResolveAll(const core::Json& data, std::int64_t nowMs, bool resolveTimes) {
    // Starting from an empty map, an increment by 3 becomes 3 and a deletion simply leaves its
    // field out.
    core::Json out = core::Json::object();
    MergeInto(out, data, nowMs, resolveTimes);
    return out;
}

void SetPath(core::Json& target, const std::string& dotted, const core::Json& value, std::int64_t nowMs,
             bool resolveTimes) {
    core::Json* node = &target;
    std::size_t start = 0;
    // Walks to the parent of the last name, making maps on the way: for "a.b.c" it steps through a
    // and b, and c is the leaf.
    for (std::size_t dot; (dot = dotted.find('.', start)) != std::string::npos; start = dot + 1) {
        core::Json& child = (*node)[dotted.substr(start, dot - start)];
        if (!child.is_object()) child = core::Json::object();
        node = &child;
    }
    const std::string leaf = dotted.substr(start);
    const core::Json* current = node->contains(leaf) ? &(*node)[leaf] : nullptr;
    bool remove = false;
    // A plain map replaces the stored one whole, where MergeInto would keep its other entries. A
    // stored time passes through ResolveAll unchanged.
    core::Json resolved = value.is_object() && !IsFieldValue(value)
                              ? ResolveAll(value, nowMs, resolveTimes)
                              : Resolve(current, value, nowMs, resolveTimes, remove);
    if (remove)
        node->erase(leaf);
    else
        (*node)[leaf] = std::move(resolved);
}
} // namespace

core::Json FieldValue::Increment(std::int64_t by) {
    core::Json marker = Marker("increment");
    marker["by"] = by;
    return marker;
}

// Separate from the integer form so that the marker keeps the number's type, which decides the
// arithmetic in Resolve.
core::Json FieldValue::Increment(double by) {
    core::Json marker = Marker("increment");
    marker["by"] = by;
    return marker;
}

core::Json FieldValue::ServerTimestamp() {
    return Marker("serverTimestamp");
}
core::Json FieldValue::Delete() {
    return Marker("delete");
}

core::Json Timestamp::FromMilliseconds(std::int64_t ms) {
    core::Json value = core::Json::object();
    value[kTimestamp] = ms;
    return value;
}

std::optional<std::int64_t> Timestamp::Milliseconds(const core::Json& value) {
    // Exactly one member is required, so a map that merely contains the key among others is not
    // taken for a time.
    if (!value.is_object() || value.size() != 1 || !value.contains(kTimestamp)) return std::nullopt;
    const core::Json& ms = value[kTimestamp];
    if (!ms.is_number_integer()) return std::nullopt;
    return ms.get<std::int64_t>();
}

// Two members at most: the kind and, for increments, the amount. The string check lets KindOf read
// the kind without a type error.
bool IsFieldValue(const core::Json& value) {
    return value.is_object() && value.size() <= 2 && value.contains(kMarker) && value[kMarker].is_string();
}

core::Json ApplyWrite(const core::Json& current, const core::Json& data, WriteKind kind, std::int64_t nowMs,
                      bool resolveTimes) {
    core::Json base = current.is_object() ? current : core::Json::object();
    switch (kind) {
    case WriteKind::Set:
        return ResolveAll(data, nowMs, resolveTimes);
    case WriteKind::Merge:
        MergeInto(base, data, nowMs, resolveTimes);
        return base;
    case WriteKind::Update:
        // Fields are applied one after another to the same copy, so each sees the results of those
        // before it. Only here are dots in a name split; Set and Merge take them literally.
        for (auto it = data.begin(); it != data.end(); ++it)
            SetPath(base, it.key(), it.value(), nowMs, resolveTimes);
        return base;
    }
    return base;
}

} // namespace services::firebase
