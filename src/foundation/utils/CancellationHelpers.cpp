/*
 * Cancels the old source before replacing it, so holders of its token are told to stop; the linked
 * overload builds on the plain one.
 */
#include "foundation/utils/CancellationHelpers.h"

namespace foundation {

void RefreshToken(std::optional<core::CancellationTokenSource>& source) {
    if (source) {
        source->Cancel();
        source->Dispose();
    }
    source.emplace();
}

void RefreshToken(std::optional<core::CancellationTokenSource>& source,
                  core::CancellationToken onDestroyToken) {
    RefreshToken(source);
    source = core::CancellationTokenSource::CreateLinkedTokenSource({source->Token(), onDestroyToken});
}

} // namespace foundation
