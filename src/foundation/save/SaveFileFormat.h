#pragma once
// The text form of the save file: the store as one typed node tree. Every value is a reference node
// with an id and a type entry; a type's first use carries "N|name", later uses the bare number; a text
// or list object stored under a second key is written as $iref:<id of its first node>. Four blanks of
// indent per level, "\n" line breaks, 7-bit ASCII throughout, no line break after the last "}".
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/save/SaveData.h"

namespace foundation {

// A file that is not a save store, with the reason (and the line where the reader gave up).
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace SaveFileFormat {

// The fixed type names the file uses (assembly-qualified, the object serializer's notation).
inline constexpr std::string_view StoreTypeName =
    "KorvelGames.SaveSystem.SaveService+SaveData, KorvelStandardSetup";
inline constexpr std::string_view ComparerTypeName =
    "System.Collections.Generic.GenericEqualityComparer`1[[System.String, mscorlib]], mscorlib";
std::string_view TypeName(SaveValueKind kind);

std::string Write(const SaveData& data);

struct ReadResult {
    SaveData data;
    // Entries that were skipped (unknown value type, empty key), one line each.
    std::vector<std::string> warnings;
};
// Throws SaveFormatError when the text is not a save store.
ReadResult Read(std::string_view text);

// A quoted text as the file writes it: \" \\ \0 \a \b \t \n \f \r, and \uxxxx (UTF-16) from 128 up.
std::string Quote(std::string_view utf8);

} // namespace SaveFileFormat
} // namespace foundation
