#include "services/firebase/FirebaseApp.h"

namespace services::firebase {
namespace {
DependencyStatus g_status = DependencyStatus::Available;
std::exception_ptr g_error;
std::shared_ptr<FirebaseApp> g_default;
} // namespace

std::string ToString(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::UnavailableDisabled:
        return "UnavailableDisabled";
    case DependencyStatus::UnavailableInvalid:
        return "UnavailableInvalid";
    case DependencyStatus::UnavailableMissing:
        return "UnavailableMissing";
    case DependencyStatus::UnavailablePermission:
        return "UnavailablePermission";
    case DependencyStatus::UnavailableUpdaterequired:
        return "UnavailableUpdaterequired";
    case DependencyStatus::UnavailableUpdating:
        return "UnavailableUpdating";
    case DependencyStatus::UnavailableOther:
        return "UnavailableOther";
    }
    return "UnavailableOther";
}

core::Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    if (g_error) return core::Tasks::FromException<DependencyStatus>(g_error);
    if (g_status == DependencyStatus::Available && !g_default) g_default = std::make_shared<FirebaseApp>();
    return core::Tasks::FromResult(g_status);
}

std::shared_ptr<FirebaseApp> FirebaseApp::DefaultInstance() {
    return g_default;
}

void FirebaseApp::SetDependencyStatusForTests(DependencyStatus status) {
    g_status = status;
}
void FirebaseApp::SetCheckErrorForTests(std::exception_ptr error) {
    g_error = std::move(error);
}
void FirebaseApp::ResetForTests() {
    g_status = DependencyStatus::Available;
    g_error = nullptr;
    g_default.reset();
}

} // namespace services::firebase
