#pragma once
// The Firebase app core as the game sees it: the native dependency check and the default instance
// (both the process context's).
// There is no Firebase here: the local stand-in answers Available unless a test tells it otherwise.
#include <exception>
#include <memory>
#include <string>

#include "core/tasks/Task.h"

namespace services::firebase {

enum class DependencyStatus {
    Available,
    UnavailableDisabled,
    UnavailableInvalid,
    UnavailableMissing,
    UnavailablePermission,
    UnavailableUpdaterequired,
    UnavailableUpdating,
    UnavailableOther,
};

std::string ToString(DependencyStatus status);

class FirebaseApp {
public:
    // Checks, and where it can repairs, the native dependencies.
    static core::Task<DependencyStatus> CheckAndFixDependenciesAsync();
    // The default app; null until the dependencies were found available.
    static std::shared_ptr<FirebaseApp> DefaultInstance();

    std::string Name() const { return "[DEFAULT]"; }

    // Stand-in controls: the answer of the next checks, or an error they throw (a fresh process
    // context answers Available again).
    static void SetDependencyStatusForTests(DependencyStatus status);
    static void SetCheckErrorForTests(std::exception_ptr error);
};

} // namespace services::firebase
