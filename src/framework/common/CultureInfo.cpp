/*
 * Reads the system locale once, when the adapter is constructed, and registers that adapter as the
 * single shared ICultureInfo.
 */
#include "framework/common/CultureInfo.h"

#include "core/di/DiContainer.h"
#include "engine/app/Application.h"

namespace framework {

CultureInfoAdapter::CultureInfoAdapter() : name_(engine::Application::systemLocale()) {}

void GlobalizationInstaller::InstallBindings(core::DiContainer& container) {
    container.Bind<ICultureInfo>().To<CultureInfoAdapter>().AsSingle();
}

} // namespace framework
