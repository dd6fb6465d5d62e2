/*
 * Answers the dependency check from state held in the current process context and creates the
 * default app on the first successful check. Until then DefaultInstance returns null, so the check
 * has to come first.
 */
#include "services/firebase/FirebaseApp.h"

#include "core/context/ProcessContext.h"

namespace services::firebase {
namespace {
struct AppCore {
    DependencyStatus status = DependencyStatus::Available;
    std::exception_ptr error;
    std::shared_ptr<FirebaseApp> defaultApp;
};
AppCore& State() {
    return core::ProcessContext::Current().Get<AppCore>();
}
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
    // Reached only by a value outside the enumeration, such as one cast from an integer.
    return "UnavailableOther";
}

core::Task<DependencyStatus> FirebaseApp::CheckAndFixDependenciesAsync() {
    auto& st = State();
    // A set error wins over any status and arrives through the returned task, not as a throw from
    // this call.
    if (st.error) return core::Tasks::FromException<DependencyStatus>(st.error);
    // Made once and then shared by later checks. A later unavailable status does not take the
    // existing app away.
    if (st.status == DependencyStatus::Available && !st.defaultApp)
        st.defaultApp = std::make_shared<FirebaseApp>();
    return core::Tasks::FromResult(st.status);
}

std::shared_ptr<FirebaseApp> FirebaseApp::DefaultInstance() {
    return State().defaultApp;
}

void FirebaseApp::SetDependencyStatusForTests(DependencyStatus status) {
    State().status = status;
}
// A null pointer clears the error, and checks report the status again.
void FirebaseApp::SetCheckErrorForTests(std::exception_ptr error) {
    State().error = std::move(error);
}

} // namespace services::firebase
