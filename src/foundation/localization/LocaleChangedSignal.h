#pragma once
// Fired when the player confirms a language: the code that was current before and the new one.
#include <string>

namespace foundation {

struct LocaleChangedSignal {
    std::string preLocaleCode;
    std::string localeCode;
};

} // namespace foundation
