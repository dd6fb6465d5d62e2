#pragma once
// Words and letters of the level are UTF-16; files and logs are UTF-8. The conversions and the case
// mapping are core's, named here in the level's words.
#include "core/text/Utf16.h"

namespace level {

using core::FromUtf8;
using core::ToUpperInvariant;
using core::ToUtf8;

} // namespace level
