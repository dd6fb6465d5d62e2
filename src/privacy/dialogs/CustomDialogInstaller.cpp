/*
 * Binds, for each dialog, one shared view factory and a presenter made anew at each resolve. The
 * factory holds just the template and can serve many showings.
 */
#include "privacy/dialogs/CustomDialogInstaller.h"

#include "core/di/DiContainer.h"
#include "privacy/dialogs/CustomAgeCheckPresenter.h"
#include "privacy/dialogs/GdprCustomDialogPresenter.h"
#include "privacy/dialogs/PrivacyDialogTemplates.h"

namespace framework::privacy {

// These builders are copied when the bindings are installed, so a replacement has to be set before
// InstallBindings.
CustomDialogInstaller::CustomDialogInstaller() : ageCheckDialog(BuildAgeCheckDialog), gdprDialog(BuildGdprDialog) {}

void CustomDialogInstaller::InstallBindings(core::DiContainer& container) {
    InstallFevBindings(container);
    InstallGdprBindings(container);
}

void CustomDialogInstaller::InstallFevBindings(core::DiContainer& container) {
    // The lambda holds its own copy of the builder and so does not depend on the installer staying
    // alive.
    container.Bind<CustomAgeCheckViewFactory>()
        .FromMethod([builder = ageCheckDialog](core::DiContainer& c) {
            return std::make_shared<CustomAgeCheckViewFactory>(c.shared_from_this(), builder);
        })
        .AsSingle();
    // Transient because the presenter makes its view in its constructor and drops it when hidden;
    // a shared one would have no view for a second showing.
    container.Bind<IAgeCheckPresenter>().To<CustomAgeCheckPresenter>().AsTransient();
}

void CustomDialogInstaller::InstallGdprBindings(core::DiContainer& container) {
    container.Bind<CustomGdprDialogViewFactory>()
        .FromMethod([builder = gdprDialog](core::DiContainer& c) {
            return std::make_shared<CustomGdprDialogViewFactory>(c.shared_from_this(), builder);
        })
        .AsSingle();
    container.Bind<IGdprPresenter>().To<GdprCustomDialogPresenter>().AsTransient();
}

} // namespace framework::privacy
