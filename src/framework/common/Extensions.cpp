/*
 * Connects the clipboard helper to the engine's clipboard, keeping nothing itself.
 */
#include "framework/common/Extensions.h"

#include "engine/app/Clipboard.h"

namespace framework::Extensions {

void CopyToClipboard(std::string_view str) {
    engine::Clipboard::SetText(str);
}

} // namespace framework::Extensions
