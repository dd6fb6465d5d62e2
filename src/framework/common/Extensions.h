#pragma once
// Small helpers over sequences and the system clipboard.
#include <cstddef>
#include <iterator>
#include <string_view>
#include <utility>

namespace framework::Extensions {

// The position (from 0) of the first element for which `predicate` holds, or -1. Walks the sequence once.
template <typename Range, typename Predicate>
std::ptrdiff_t FindIndex(Range&& sequence, Predicate&& predicate) {
    std::ptrdiff_t index = 0;
    for (auto&& element : sequence) {
        if (predicate(element)) return index;
        ++index;
    }
    return -1;
}

// Puts the text on the system clipboard.
void CopyToClipboard(std::string_view str);

} // namespace framework::Extensions
