#include "foundation/locator/Korvel.h"

#include <utility>

namespace foundation {

namespace {
std::shared_ptr<KorvelSettings>& CachedSettings() {
    static std::shared_ptr<KorvelSettings> settings;
    return settings;
}
Korvel::SettingsLoader& Loader() {
    static Korvel::SettingsLoader loader;
    return loader;
}
} // namespace

std::unordered_map<std::type_index, void*>& Korvel::Services() {
    static std::unordered_map<std::type_index, void*> services;
    return services;
}

std::shared_ptr<KorvelSettings> Korvel::Settings() {
    auto& cached = CachedSettings();
    if (cached) return cached;
    if (Loader()) cached = Loader()();
    if (!cached) core::Log::Error("KorvelSettings could not be loaded.");
    return cached;
}

void Korvel::SetSettingsLoader(SettingsLoader loader) {
    Loader() = std::move(loader);
    CachedSettings().reset();
}

void Korvel::ResetForTests() {
    Services().clear();
    CachedSettings().reset();
    Loader() = nullptr;
}

} // namespace foundation
