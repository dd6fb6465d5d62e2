#pragma once
// Framework popup texts may come from the server: a label shows them as they are, with no markup read.
#include <string>

#include "engine/text/Text.h"

namespace framework {

inline void SetPlainText(engine::Text* label, std::string text) {
    if (!label) return;
    label->setRichText(false);
    label->setText(std::move(text));
}

} // namespace framework
