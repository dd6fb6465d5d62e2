/*
 * On waking, activates its object if the flag of the running platform is set; with neither flag
 * set it is hidden.
 */
#include "foundation/widgets/PlatformDependencyHandler.h"

#include "engine/scene/GameObject.h"
#include "foundation/application/ApplicationService.h"

namespace foundation {

void PlatformDependencyHandler::Awake() {
    gameObject().SetActive((ApplicationService::iOS() && isIOS) ||
                           (ApplicationService::Android() && isAndroid));
}

} // namespace foundation
