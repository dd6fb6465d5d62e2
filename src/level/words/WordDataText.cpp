/*
 * Fills a WordData directly from scan events and refuses whatever departs from the expected shape.
 * stack_ holds the open objects and lists; key() checks a name against the innermost object and
 * leaves the member in pending_, which the value that follows takes. Sets, lists and sublists are
 * appended when their object opens, so back() on each level is the one being filled. A callback
 * refuses by returning false, and ReadPlainWordData then returns nothing, so partly filled data
 * does not get out.
 */
#include "level/words/WordDataText.h"

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "core/json/JsonScanner.h"
#include "level/LevelText.h"

namespace level {
namespace {

// Where the reader is: the innermost open object or list.
enum class Frame { File, Dictionary, Sets, Set, Lists, List, Sublists, Sublist, Words };
// The member whose value comes next.
enum class Field { None, Language, Dictionary, Sets, SublistLength, LetterCount, TargetWords, ID, Sublists, Words };

// seen belongs to one open object, so each set may have its own "letterCount" while a second one
// in the same set is refused.
struct Open {
    Frame frame;
    unsigned seen = 0; // the members met so far, one bit each, to refuse a repeated one
};

class PlainWordDataReader : public nlohmann::json_sax<core::Json> {
public:
    WordData data;
    // True once the outermost object has closed; it also bars a second one.
    bool done = false;

    // Refused and not skipped, so that the general reader decides what a null member means.
    bool null() override { return false; }
    bool boolean(bool) override { return false; }
    bool number_integer(number_integer_t v) override { return Integer(v); }
    // The range is checked before the cast: 18446744073709551615 would turn into -1 as a signed
    // value and pass the check in Integer.
    bool number_unsigned(number_unsigned_t v) override {
        return v <= static_cast<number_unsigned_t>(std::numeric_limits<std::int32_t>::max()) &&
               Integer(static_cast<number_integer_t>(v));
    }
    bool number_float(number_float_t, const string_t&) override { return false; }
    bool binary(binary_t&) override { return false; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

    bool string(string_t& v) override {
        if (stack_.empty()) return false;
        switch (stack_.back().frame) {
        case Frame::Dictionary:
            data.dictionary.push_back(FromUtf8(v));
            return true;
        case Frame::Words:
            // The back() calls never meet an empty vector: a Words frame is opened only inside a
            // sublist, which sits in a list, which sits in a set.
            data.targetWordSets.back().targetWords.back().popularitySubLists.back().words.push_back(FromUtf8(v));
            return true;
        default:
            break;
        }
        // Outside the two word lists a string must be a member's value. In a list of objects
        // nothing is pending, so it is refused.
        const Field field = Take();
        if (field == Field::Language) {
            data.language = std::move(v);
            return true;
        }
        if (field == Field::ID) {
            data.targetWordSets.back().targetWords.back().ID = std::move(v);
            return true;
        }
        return false;
    }

    bool start_object(std::size_t) override {
        if (stack_.empty()) {
            if (done) return false;
            stack_.push_back({Frame::File});
            return true;
        }
        // Objects are accepted only as elements of these three lists; one given as a member's
        // value or among words is refused.
        switch (stack_.back().frame) {
        case Frame::Sets:
            data.targetWordSets.emplace_back();
            stack_.push_back({Frame::Set});
            return true;
        case Frame::Lists:
            data.targetWordSets.back().targetWords.emplace_back();
            stack_.push_back({Frame::List});
            return true;
        case Frame::Sublists:
            data.targetWordSets.back().targetWords.back().popularitySubLists.emplace_back();
            stack_.push_back({Frame::Sublist});
            return true;
        default:
            return false;
        }
    }

    // Keys come only inside an object, so the stack has a top here.
    bool key(string_t& name) override {
        Field field = Field::None;
        switch (stack_.back().frame) {
        case Frame::File:
            field = name == "language"                  ? Field::Language
                    : name == "dictionary"              ? Field::Dictionary
                    : name == "targetWordSets"          ? Field::Sets
                    : name == "popularitySublistLength" ? Field::SublistLength
                                                        : Field::None;
            break;
        case Frame::Set:
            field = name == "letterCount" ? Field::LetterCount : name == "targetWords" ? Field::TargetWords : Field::None;
            break;
        case Frame::List:
            field = name == "ID" ? Field::ID : name == "popularitySubLists" ? Field::Sublists : Field::None;
            break;
        case Frame::Sublist:
            field = name == "words" ? Field::Words : Field::None;
            break;
        default:
            break;
        }
        // Each field has its own bit: Language is 1 and gives 2, Dictionary is 2 and gives 4. An
        // unknown name or a set bit ends the plain read.
        const unsigned bit = 1u << static_cast<unsigned>(field);
        if (field == Field::None || (stack_.back().seen & bit) != 0) return false;
        stack_.back().seen |= bit;
        pending_ = field;
        return true;
    }

    // Missing members are not checked, so an absent one keeps its default, such as a sublist
    // length of 500.
    bool end_object() override {
        stack_.pop_back();
        done = stack_.empty();
        return true;
    }

    bool start_array(std::size_t) override {
        if (stack_.empty()) return false;
        // Only a start value: each case below replaces it or returns.
        Frame frame = Frame::File;
        // A list directly inside a list has no pending member and ends in the default case.
        switch (Take()) {
        case Field::Dictionary:
            frame = Frame::Dictionary;
            break;
        case Field::Sets:
            frame = Frame::Sets;
            break;
        case Field::TargetWords:
            frame = Frame::Lists;
            break;
        case Field::Sublists:
            frame = Frame::Sublists;
            break;
        case Field::Words:
            frame = Frame::Words;
            break;
        default:
            return false;
        }
        stack_.push_back({frame});
        return true;
    }

    bool end_array() override {
        stack_.pop_back();
        return true;
    }

private:
    // The pending member, once: a value inside a list has none.
    Field Take() {
        // Clearing it on reading keeps one key from serving two values.
        const Field field = pending_;
        pending_ = Field::None;
        return field;
    }

    // Both integer callbacks end here; the limits are tested before narrowing to 32 bits.
    bool Integer(number_integer_t v) {
        if (stack_.empty() || v < std::numeric_limits<std::int32_t>::min() ||
            v > std::numeric_limits<std::int32_t>::max())
            return false;
        const Field field = Take();
        if (field == Field::SublistLength) {
            data.popularitySublistLength = static_cast<std::int32_t>(v);
            return true;
        }
        if (field == Field::LetterCount) {
            data.targetWordSets.back().letterCount = static_cast<std::int32_t>(v);
            return true;
        }
        return false;
    }

    std::vector<Open> stack_;
    Field pending_ = Field::None;
};

} // namespace

std::optional<WordData> ReadPlainWordData(std::string_view text) {
    PlainWordDataReader reader;
    try {
        // Both conditions are needed: the scan has to finish and the outer object has to be
        // closed. An exception on the way, such as a failed allocation, also ends in nullopt.
        if (core::ScanJson(text, reader) != core::JsonScan::Done || !reader.done) return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
    // A member of a local object is not moved implicitly, so without std::move the word lists
    // would be copied.
    return std::move(reader.data);
}

} // namespace level
