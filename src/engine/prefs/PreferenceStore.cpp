/*
 * Keeps typed preferences in a sorted map and in one JSON file. The calls below lock mutex_ and
 * load the file on first use; getters and setters then work on memory alone, and the file is
 * written by Save or by the repair inside Load. dirty_ records that changes wait to be saved, and
 * blocked_ that an unreadable file is still in the way. A bad file is moved aside before a new one
 * is written, so its content can still be inspected, and one bad entry does not cost the others.
 */
#include "engine/prefs/PreferenceStore.h"

#include <cmath>
#include <cstring>
#include <limits>

#include <sys/stat.h>

#include "core/json/Json.h"
#include "core/log/Log.h"
#include "engine/files/Files.h"

namespace engine {
namespace fs = std::filesystem;

// File layout, one entry per key, sorted by key:
//   {"version": 1, "entries": {"Lang": {"type": "string", "value": "de"}, ...}}
// The type tag keeps an integer an integer and a float a float across a save and a load.
namespace {
// Raising this number makes Load set aside files already written with 1.
constexpr int kVersion = 1;
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kString = "string";

// JSON has no NaN or infinity; they are stored as texts.
core::Json FloatToJson(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    return core::JsonNumberFromFloat(value);
}

// On failure out is left untouched; texts other than the three names are refused.
bool FloatFromJson(const core::Json& json, float& out) {
    if (json.is_number()) {
        out = static_cast<float>(json.get<double>());
        return true;
    }
    if (!json.is_string()) return false;
    const auto& text = json.get_ref<const std::string&>();
    if (text == "NaN")
        out = std::numeric_limits<float>::quiet_NaN();
    else if (text == "Infinity")
        out = std::numeric_limits<float>::infinity();
    else if (text == "-Infinity")
        out = -std::numeric_limits<float>::infinity();
    else
        return false;
    return true;
}

bool IntFromJson(const core::Json& json, std::int32_t& out) {
    if (!json.is_number_integer()) return false;
    // Checked apart because a huge unsigned value read as signed could wrap into range: 2^64-1
    // would become -1. 2147483647 is accepted, 2147483648 refused.
    if (json.is_number_unsigned()) {
        const auto v = json.get<std::uint64_t>();
        if (v > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())) return false;
        out = static_cast<std::int32_t>(v);
        return true;
    }
    const auto v = json.get<std::int64_t>();
    if (v < std::numeric_limits<std::int32_t>::min() || v > std::numeric_limits<std::int32_t>::max())
        return false;
    out = static_cast<std::int32_t>(v);
    return true;
}

// True also for a dangling link, which Exists does not see but a rename would replace.
bool Present(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

bool SameValue(const std::variant<std::int32_t, float, std::string>& a,
               const std::variant<std::int32_t, float, std::string>& b) {
    // An int 1 and a float 1 differ, so changing only the type still counts as a change.
    if (a.index() != b.index()) return false;
    if (const float* fa = std::get_if<float>(&a)) {
        const float fb = std::get<float>(b);
        // Bitwise for floats: NaN equals NaN, 0 and -0 differ.
        return std::memcmp(fa, &fb, sizeof fb) == 0;
    }
    return a == b;
}
} // namespace

PreferenceStore::PreferenceStore(fs::path folder, std::string fileName)
    : folder_(std::move(folder)), path_(folder_ / fileName) {}

void PreferenceStore::EnsureLoaded() {
    if (loaded_) return;
    // Set before loading, so a file that failed to load is not tried again on each access.
    loaded_ = true;
    Load();
}

// Returns whether the bad file is out of the way. If it is not, blocked_ makes Save try the move
// again before it writes.
bool PreferenceStore::SetAsideUnreadable(const char* reason) {
    if (auto moved = Files::MoveAside(path_, "corrupt")) {
        ::chmod(moved->c_str(), 0600); // it may hold tokens
        core::Log::ErrorF("PlayerPrefs: \"{}\" {}; moved it to \"{}\" and starting with no preferences",
                          path_.string(), reason, moved->string());
        blocked_ = false;
        return true;
    }
    core::Log::ErrorF("PlayerPrefs: \"{}\" {} and could not be moved aside; starting with no preferences and "
                      "leaving the file as it is",
                      path_.string(), reason);
    blocked_ = true;
    return false;
}

void PreferenceStore::Load() {
    // No file is a normal first start: the map stays empty and nothing is marked for saving.
    if (!Present(path_)) return;
    const auto text = Files::ReadText(path_);
    if (!text) {
        SetAsideUnreadable("cannot be read");
        return;
    }
    auto parsed = core::ParseJson(*text);
    if (!parsed) {
        // The parser's own message may quote the file's content, which can hold a token.
        const std::string reason =
            "is not valid JSON (error at byte " + std::to_string(parsed.errorByte) + ")";
        SetAsideUnreadable(reason.c_str());
        return;
    }
    const core::Json& doc = *parsed.value;
    const auto version = doc.is_object() ? doc.find("version") : doc.end();
    const auto entries = doc.is_object() ? doc.find("entries") : doc.end();
    // The is_object test comes first, since for anything else the two iterators are mere end
    // markers. A file with version 2 is set aside whole, as is one whose version is 1.0, which is
    // not an integer.
    if (!doc.is_object() || version == doc.end() || !version->is_number_integer() ||
        version->get<std::int64_t>() != kVersion || entries == doc.end() || !entries->is_object()) {
        SetAsideUnreadable("does not have the layout of a preferences file");
        return;
    }

    std::vector<std::string> unreadable;
    for (auto it = entries->begin(); it != entries->end(); ++it) {
        const core::Json& entry = *it;
        const auto type = entry.is_object() ? entry.find("type") : entry.end();
        const auto value = entry.is_object() ? entry.find("value") : entry.end();
        // An entry that is no object has both iterators at its end, so it fails here without being
        // looked into.
        bool ok = type != entry.end() && value != entry.end() && type->is_string();
        if (ok) {
            const auto& tag = type->get_ref<const std::string&>();
            if (tag == kInt) {
                std::int32_t v = 0;
                // A value such as 3000000000 does not fit a signed 32-bit integer and marks just
                // this entry as unreadable.
                ok = IntFromJson(*value, v);
                if (ok) values_.insert_or_assign(it.key(), v);
            } else if (tag == kFloat) {
                float v = 0;
                ok = FloatFromJson(*value, v);
                if (ok) values_.insert_or_assign(it.key(), v);
            } else if (tag == kString && value->is_string()) {
                values_.insert_or_assign(it.key(), value->get<std::string>());
            } else {
                // Covers unknown tags and also a string tag whose value is not a string.
                ok = false;
            }
        }
        if (!ok) unreadable.push_back(it.key());
    }
    if (unreadable.empty()) return;

    // Keep the original for inspection and write the readable part at once, so that the entries that
    // did load survive even if the app never reaches a save.
    std::string keys;
    for (const auto& key : unreadable)
        keys += (keys.empty() ? "\"" : ", \"") + key + "\"";
    const std::string reason =
        "has " + std::to_string(unreadable.size()) + " unreadable entries (" + keys + ")";
    if (auto moved = Files::MoveAside(path_, "corrupt")) {
        ::chmod(moved->c_str(), 0600);
        core::Log::ErrorF("PlayerPrefs: \"{}\" {}; kept the original as \"{}\" and dropped those entries",
                          path_.string(), reason, moved->string());
        // Stays set if the write fails, so the next Save tries again.
        dirty_ = true;
        if (!Files::WriteAtomic(path_, Serialize(), FileAccess::OwnerOnly)) return;
        dirty_ = false;
    } else {
        core::Log::ErrorF("PlayerPrefs: \"{}\" {} and could not be moved aside; it will not be replaced",
                          path_.string(), reason);
        // The entries that loaded stay usable in memory; a Save with changes first tries the move
        // again.
        blocked_ = true;
    }
}

// Load and Save call this while mutex_ is held.
std::string PreferenceStore::Serialize() const {
    core::Json entries = core::Json::object();
    // Keys come sorted and unique from the map: append without the ordered object's linear lookup.
    auto& list = entries.get_ref<core::Json::object_t&>();
    list.reserve(values_.size());
    for (const auto& [key, value] : values_) {
        core::Json entry = core::Json::object();
        if (const auto* i = std::get_if<std::int32_t>(&value)) {
            entry["type"] = kInt;
            entry["value"] = *i;
        } else if (const auto* f = std::get_if<float>(&value)) {
            entry["type"] = kFloat;
            entry["value"] = FloatToJson(*f);
        } else {
            entry["type"] = kString;
            // Relies on the variant having just three types; a fourth would throw here until it
            // gets its own branch.
            entry["value"] = std::get<std::string>(value);
        }
        list.emplace_back(key, std::move(entry));
    }
    core::Json doc = core::Json::object();
    doc["version"] = kVersion;
    doc["entries"] = std::move(entries);
    return core::WriteJsonIndented(doc, 2) + "\n";
}

bool PreferenceStore::HasKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    return values_.find(key) != values_.end();
}

int PreferenceStore::GetInt(std::string_view key, int defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    // A key stored with another type counts as missing: after SetFloat("Volume", 1), GetInt
    // returns the default, though HasKey is true.
    const auto* v = std::get_if<std::int32_t>(&it->second);
    return v ? *v : defaultValue;
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return defaultValue;
    const auto* v = std::get_if<float>(&it->second);
    return v ? *v : defaultValue;
}

std::string PreferenceStore::GetString(std::string_view key, std::string_view defaultValue) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    if (it == values_.end()) return std::string(defaultValue);
    const auto* v = std::get_if<std::string>(&it->second);
    return v ? *v : std::string(defaultValue);
}

namespace {
// Returns whether anything changed, which decides dirty_: storing 5 over 5 returns false and gives
// Save no reason to write.
template <typename Map, typename V> bool Assign(Map& values, std::string_view key, V&& value) {
    auto it = values.find(key);
    if (it == values.end()) {
        values.emplace(std::string(key), std::forward<V>(value));
        return true;
    }
    // Built as the stored variant type so that SameValue can compare type and value together.
    typename Map::mapped_type next(std::forward<V>(value));
    if (SameValue(it->second, next)) return false;
    // The new value may have another type; the last setter decides it.
    it->second = std::move(next);
    return true;
}
} // namespace

void PreferenceStore::SetInt(std::string_view key, int value) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    if (Assign(values_, key, static_cast<std::int32_t>(value))) dirty_ = true;
}

void PreferenceStore::SetFloat(std::string_view key, float value) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    if (Assign(values_, key, value)) dirty_ = true;
}

void PreferenceStore::SetString(std::string_view key, std::string_view value) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    if (Assign(values_, key, std::string(value))) dirty_ = true;
}

void PreferenceStore::DeleteKey(std::string_view key) {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    auto it = values_.find(key);
    // An absent key leaves dirty_ alone and so causes no write.
    if (it == values_.end()) return;
    values_.erase(it);
    dirty_ = true;
}

void PreferenceStore::DeleteAll() {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    if (values_.empty()) return;
    values_.clear();
    dirty_ = true;
}

std::vector<std::string> PreferenceStore::Keys() {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    // Copies, in sorted order; later changes to the store do not reach the caller's list.
    for (const auto& [key, value] : values_)
        keys.push_back(key);
    return keys;
}

bool PreferenceStore::Save() {
    std::lock_guard lock(mutex_);
    EnsureLoaded();
    // With nothing changed the file is not written again, so repeated saves cost little.
    if (!dirty_) return true;
    // If the unreadable file has vanished in the meantime, nothing needs moving and the write goes
    // ahead.
    if (blocked_ && Present(path_)) {
        if (!Files::MoveAside(path_, "corrupt")) {
            core::Log::ErrorF("PlayerPrefs: not saving: \"{}\" could not be read earlier and still cannot be "
                              "moved aside",
                              path_.string());
            // dirty_ and blocked_ stay set, so a later Save tries both steps again.
            return false;
        }
    }
    blocked_ = false;
    if (!Files::KeepFolder(folder_, FileAccess::OwnerOnly, folderMade_)) return false;
    if (!Files::WriteAtomic(path_, Serialize(), FileAccess::OwnerOnly)) {
        core::Log::ErrorF("PlayerPrefs: saving \"{}\" failed; the changes are kept for the next save",
                          path_.string());
        return false;
    }
    // Cleared only after the file is written; the lock is held throughout, so no setter can slip a
    // change in between writing and clearing.
    dirty_ = false;
    return true;
}

} // namespace engine
