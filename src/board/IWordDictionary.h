#pragma once
#include <string_view>

namespace board {

// The dictionary the enter key checks a full row against (the word service's trie).
class IWordDictionary {
public:
    virtual ~IWordDictionary() = default;
    // Compares in invariant upper case.
    virtual bool IsWord(std::u16string_view word) const = 0;
};

} // namespace board
