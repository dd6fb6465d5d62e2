#pragma once
// Word data read straight from the file's text in one pass, without a JSON document in between (the
// files hold tens of thousands of words and are read at start). Only the plain shape is read here:
// the four members of the file and of its nested lists, each once, of the right type, words as
// strings. Anything else gives nothing, and the caller reads the text with the general reader,
// which keeps defaults for odd members and logs them.
#include <optional>
#include <string_view>

#include "level/words/WordData.h"

namespace level {

std::optional<WordData> ReadPlainWordData(std::string_view text);

} // namespace level
