/*
 * Keeps the locator's services, settings and loader in a single Locator that is fetched from the
 * current process context on every access.
 */
#include "foundation/locator/Korvel.h"

#include <utility>

#include "core/context/ProcessContext.h"

namespace foundation {

namespace {
struct Locator {
    // Pointers are not owned and have lost their type; the key must be the same T they are cast
    // back to.
    std::unordered_map<std::type_index, void*> services;
    std::shared_ptr<KorvelSettings> settings;
    Korvel::SettingsLoader loader;
};
Locator& State() {
    return core::ProcessContext::Current().Get<Locator>();
}
std::shared_ptr<KorvelSettings>& CachedSettings() {
    return State().settings;
}
Korvel::SettingsLoader& Loader() {
    return State().loader;
}
} // namespace

std::unordered_map<std::type_index, void*>& Korvel::Services() {
    return State().services;
}

std::shared_ptr<KorvelSettings> Korvel::Settings() {
    auto& cached = CachedSettings();
    if (cached) return cached;
    // An empty std::function throws when called, hence the test.
    if (Loader()) cached = Loader()();
    if (!cached) core::Log::Error("KorvelSettings could not be loaded.");
    return cached;
}

void Korvel::SetSettingsLoader(SettingsLoader loader) {
    Loader() = std::move(loader);
    // Makes the next Settings() call run the new loader; holders of the old asset keep theirs.
    CachedSettings().reset();
}

} // namespace foundation
