#pragma once
// A quick one-pass reader of well-formed JSON that feeds the same events as nlohmann's SAX reader,
// in the same order and with the same values. It reads the common forms only and stops, "unsure",
// at anything else (an error of any kind, a byte order mark, a number that overflows its type): the
// caller then reads the text with nlohmann's reader, which gives its own result and error message.
#include <string_view>

#include "core/json/Json.h"

namespace core {

enum class JsonScan {
    Done,    // the whole text was read and every event accepted
    Refused, // the handler returned false for an event
    Unsure,  // the text is not in the forms read here; nothing is said about its validity
};

JsonScan ScanJson(std::string_view text, nlohmann::json_sax<Json>& handler);

} // namespace core
