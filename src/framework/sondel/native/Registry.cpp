/*
 * Keeps a two-level table of texts in a single preference string. Each operation parses the whole
 * string again and works on its own copy, so nothing is cached here and a change counts only once
 * Store has written it back. Reads tolerate damaged content by treating it as absent.
 */
#include "framework/sondel/native/Registry.h"

#include "core/json/Json.h"
#include "engine/prefs/PlayerPrefs.h"
#include "framework/sondel/native/Logger.h"

namespace Sondel::Native {
namespace {

// Gives an object in every case: no text, broken JSON and valid JSON of another kind, such as an
// array, all become an empty one. The damaged text stays in the preferences until the next Set
// overwrites it.
core::Json Load() {
    const std::string text = engine::PlayerPrefs::GetString(Registry::PreferenceKey);
    if (text.empty()) return core::Json::object();
    auto parsed = core::ParseJson(text);
    if (!parsed || !parsed.value->is_object()) {
        // The parser's message may quote the text, which holds a token: only the position is logged.
        Logger::LogWarning("Registry", "The registry is unreadable (at byte " +
                                           std::to_string(parsed.errorByte) +
                                           "); starting with an empty one");
        return core::Json::object();
    }
    return std::move(*parsed.value);
}

void Store(const core::Json& registry) {
    engine::PlayerPrefs::SetString(Registry::PreferenceKey, core::WriteJson(registry));
    engine::PlayerPrefs::Save();
}

} // namespace

// A section that is not an object, or a value that is not a string, reads as absent instead of
// raising a type error.
std::string Registry::Get(std::string_view section, std::string_view key) {
    const core::Json registry = Load();
    auto s = registry.find(section);
    if (s == registry.end() || !s->is_object()) return {};
    auto k = s->find(key);
    if (k == s->end() || !k->is_string()) return {};
    return k->get<std::string>();
}

// An entry stored with empty text counts as missing, because Get cannot tell the two apart.
bool Registry::Has(std::string_view section, std::string_view key) {
    return !Get(section, key).empty();
}

void Registry::Set(std::string_view section, std::string_view key, std::string_view value) {
    core::Json registry = Load();
    core::Json& s = registry[std::string(section)];
    // A new section starts as null and a damaged one may hold another type; both become an object
    // before the key is written.
    if (!s.is_object()) s = core::Json::object();
    s[std::string(key)] = std::string(value);
    Store(registry);
}

void Registry::Remove(std::string_view section, std::string_view key) {
    core::Json registry = Load();
    auto s = registry.find(section);
    // Nothing to remove means no write. When the last key goes, its section stays behind as an
    // empty object.
    if (s == registry.end() || !s->is_object() || !s->contains(key)) return;
    s->erase(std::string(key));
    Store(registry);
}

} // namespace Sondel::Native
