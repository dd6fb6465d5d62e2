/*
 * Puts the settings object into the container and then binds its records one by one under their
 * own types, so that a service can ask for its record without knowing KorvelSettings. Bindings
 * that already exist win, both for the object and for the records.
 */
#include "app/KorvelSettingsInstaller.h"

#include "app/KorvelSettings.h"
#include "core/log/Log.h"

namespace foundation {

namespace {
// T is deduced from the pointer passed in. If, say, level::LevelService::Settings is already
// bound, that binding stays and the record from the asset is passed over.
template <typename T> void BindRecord(core::DiContainer& container, const std::shared_ptr<T>& record) {
    if (record && !container.HasBinding<T>()) container.Bind<T>().FromInstance(record).AsSingle();
}
} // namespace

void KorvelSettingsInstaller::Install(core::DiContainer& container, const Loader& load) {
    // The loader is called only when no settings are bound yet; an empty loader or a null result
    // binds nothing.
    if (!container.HasBinding<KorvelSettings>()) {
        auto asset = load ? load() : nullptr;
        if (asset) container.Bind<KorvelSettings>().FromInstance(asset).AsSingle();
    }
    // Resolved from the container, not taken from the loader, so settings bound earlier serve as
    // well. Null here means no records are bound either.
    auto settings = container.TryResolve<KorvelSettings>();
    if (!settings) {
        core::Log::Error("You must create a KorvelSettings asset in your project's Resources folder.");
        return;
    }
    BindRecord(container, settings->WordServiceSettings());
    BindRecord(container, settings->SceneServiceSettings());
    BindRecord(container, settings->LevelServiceSettings());
    BindRecord(container, settings->SoundServiceSettings());
    BindRecord(container, settings->MusicServiceSettings());
    BindRecord(container, settings->CurrencyServiceSettings());
    BindRecord(container, settings->PopupServiceSettings());
    BindRecord(container, settings->FeedbackServiceSettings());
    BindRecord(container, settings->TutorialServiceSettings());
    BindRecord(container, settings->CameraServiceSettings());
    BindRecord(container, settings->ChestServiceSettings());
    BindRecord(container, settings->AnalyticsServiceSettings());
}

} // namespace foundation
