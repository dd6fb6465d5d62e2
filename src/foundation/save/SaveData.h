#pragma once
// The in-memory save store: text keys to typed values, in insertion order. Texts and lists are held
// by shared pointer so that one object stored under two keys stays one object (the file writes the
// second use as a reference to the first).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace foundation {

// The kinds a stored value can have, in the order of SaveValue's alternatives.
enum class SaveValueKind {
    Boolean = 0,
    Int32 = 1,
    Int64 = 2,
    Single = 3,
    Double = 4,
    Text = 5,
    TextList = 6
};

using SaveText = std::shared_ptr<const std::string>;
using SaveTextList = std::shared_ptr<const std::vector<std::string>>;
using SaveValue = std::variant<bool, std::int32_t, std::int64_t, float, double, SaveText, SaveTextList>;

inline SaveValueKind KindOf(const SaveValue& value) {
    return static_cast<SaveValueKind>(value.index());
}
// "Boolean", "Int32", ... for log lines and errors.
const char* SaveValueKindName(SaveValueKind kind);

class SaveData {
public:
    struct Entry {
        std::string key;
        SaveValue value;
    };

    // Null when the key is not stored.
    const SaveValue* Find(std::string_view key) const;
    // Replaces the value in place, or appends a new entry.
    void Set(std::string_view key, SaveValue value);
    // Whether the key was stored.
    bool Remove(std::string_view key);
    void Clear() { entries_.clear(); }

    std::size_t Count() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    // Tens of keys: a scan is as quick as a hash and keeps the order for free.
    std::vector<Entry> entries_;
};

} // namespace foundation
