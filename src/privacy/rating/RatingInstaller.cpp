/*
 * Registers one shared RatingService instance in the container, so the interfaces it is bound
 * under all see the same enabled flag and shown thresholds.
 */
#include "privacy/rating/RatingInstaller.h"

#include "core/di/DiContainer.h"
#include "privacy/rating/RatingService.h"

namespace framework::rating {

void RatingInstaller::Install(core::DiContainer& container) {
    container
        .BindInterfacesAndSelfTo<RatingService, IRatingProvider, IRatingInitializer,
                                 IKorvelFrameworkAddonInitializable, IKorvelFrameworkInitializable,
                                 IKorvelFrameworkDisposable>()
        .AsSingle();
}

} // namespace framework::rating
