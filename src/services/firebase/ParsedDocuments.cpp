/*
 * Holds parsed documents by path in the process context: a second Keep for a path replaces the
 * first, and Take hands out an entry at most once.
 */
#include "services/firebase/ParsedDocuments.h"

#include <map>
#include <utility>

#include "core/context/ProcessContext.h"

namespace services::firebase {
namespace {

struct Parsed {
    std::string text;
    core::Json data;
};

struct Kept {
    std::map<std::string, Parsed> byPath;
};

std::map<std::string, Parsed>& ByPath() {
    return core::ProcessContext::Current().Get<Kept>().byPath;
}

} // namespace

void ParsedDocuments::Keep(const std::string& path, std::string text, core::Json data) {
    ByPath()[path] = Parsed{std::move(text), std::move(data)};
}

std::optional<core::Json> ParsedDocuments::Take(const std::string& path, const std::string& storedText) {
    auto& byPath = ByPath();
    const auto it = byPath.find(path);
    if (it == byPath.end()) return std::nullopt;
    std::optional<core::Json> data;
    // The data is moved out before the erase below, which destroys the entry. On differing text
    // the result stays empty and the outdated parse is dropped.
    if (it->second.text == storedText) data = std::move(it->second.data);
    byPath.erase(it);
    return data;
}

void ParsedDocuments::Forget() {
    ByPath().clear();
}

} // namespace services::firebase
