/*
 * Turns a save store into indented, typed text and back. Writing is one pass that numbers nodes
 * and types as it meets them and replaces a repeated text or list object with a reference to its
 * first node. Reading has two stages: a parser builds a generic node tree without knowing what the
 * names mean, then an interpreter resolves types and references in file order and fills the store.
 * Malformed input throws SaveFormatError, while entries with an unknown type, a null value or an
 * empty key are skipped with a warning.
 */
#include "foundation/save/SaveFileFormat.h"

#include <cstdint>
#include <map>
#include <optional>
#include <unordered_map>
#include <utility>

#include <fmt/format.h>

#include "core/text/Utf8.h"
#include "foundation/save/SaveNumberText.h"

namespace foundation::SaveFileFormat {
namespace {

constexpr int kRootTypeNumber = 0;
constexpr int kComparerTypeNumber = 1;
constexpr int kFirstValueId = 2;

// ---- UTF-16 units for the \u escapes ----

void AppendUnitEscape(std::string& out, char32_t unit) {
    // Pads to four lowercase hex digits, because the reader takes exactly four. The unit must be
    // at most 0xFFFF; larger code points have to be split into two units first.
    out += fmt::format("\\u{:04x}", static_cast<unsigned>(unit));
}

// ---- Writer ----

class Writer {
public:
    // Good for one call: the counters, the type table and the output are not reset, and the text
    // is moved out at the end. Node ids run in writing order, so the root is 0, the comparer 1 and
    // the first value 2.
    std::string Run(const SaveData& data) {
        out_ = "{";
        // The root's own level. It makes the root's members indent by four spaces and suppresses
        // the comma before the first of them.
        open_.push_back(false);

        Named("$id");
        out_ += std::to_string(nextId_++);
        Named("$type");
        out_ += Quote(fmt::format("{}|{}", kRootTypeNumber, StoreTypeName));
        Named("comparer");
        Open('{');
        Named("$id");
        out_ += std::to_string(nextId_++);
        Named("$type");
        out_ += Quote(fmt::format("{}|{}", kComparerTypeNumber, ComparerTypeName));
        Close('}');
        // Types 0 and 1 are taken by the root and the comparer, so the first value type gets
        // number 2.
        nextType_ = kComparerTypeNumber + 1;

        Named("$rlength");
        // Must equal the number of entries written below, since the reader rejects a store whose
        // count differs.
        out_ += std::to_string(data.Count());
        Named("$rcontent");
        Open('[');
        for (const auto& entry : data.Entries()) {
            Unnamed();
            Open('{');
            Named("$k");
            out_ += Quote(entry.key);
            Named("$v");
            WriteValue(entry.value);
            Close('}');
        }
        Close(']');

        open_.pop_back();
        out_ += "\n}";
        return std::move(out_);
    }

private:
    // Starts the next member of the innermost open object or list: a comma if one came before,
    // then a new line indented by four spaces per open level. The caller appends the value itself.
    void Unnamed() {
        if (open_.back()) out_ += ',';
        open_.back() = true;
        out_ += '\n';
        out_.append(4 * open_.size(), ' ');
    }
    void Named(std::string_view name) {
        Unnamed();
        out_ += Quote(name);
        out_ += ": ";
    }
    void Open(char bracket) {
        out_ += bracket;
        open_.push_back(false);
    }
    void Close(char bracket) {
        // Popped before indenting, so that the closing bracket lines up with the line that opened
        // the level.
        open_.pop_back();
        out_ += '\n';
        out_.append(4 * open_.size(), ' ');
        out_ += bracket;
    }

    // Spells a type out only on first use and gives its bare number afterwards. If Int32 is the
    // first value type, its first node says "2|System.Int32, mscorlib" and later Int32 nodes say
    // just 2.
    void TypeEntry(SaveValueKind kind) {
        Named("$type");
        auto it = types_.find(kind);
        if (it != types_.end()) {
            out_ += std::to_string(it->second);
            return;
        }
        const int number = nextType_++;
        types_.emplace(kind, number);
        out_ += Quote(fmt::format("{}|{}", number, TypeName(kind)));
    }

    // Writes one value as a node with an id, a type and its content, or as a reference. If keys a
    // and b hold the same text object and it is the first value, a gets the full node with id 2
    // and b gets $iref:2. Sharing is judged by address, so two equal texts in separate objects are
    // written out twice.
    void WriteValue(const SaveValue& value) {
        // Stays null for booleans and numbers, which are therefore written in full each time.
        const void* shared = nullptr;
        if (auto* text = std::get_if<SaveText>(&value)) shared = text->get();
        if (auto* list = std::get_if<SaveTextList>(&value)) shared = list->get();
        if (shared) {
            auto it = written_.find(shared);
            if (it != written_.end()) {
                out_ += fmt::format("$iref:{}", it->second);
                return;
            }
            // Records the id before it is used up; it must be the same number that the "$id" line
            // below writes, or later references would point at the wrong node.
            written_.emplace(shared, nextId_);
        }

        Open('{');
        Named("$id");
        out_ += std::to_string(nextId_++);
        TypeEntry(KindOf(value));
        std::visit(
            [this](const auto& v) {
                using V = std::decay_t<decltype(v)>;
                if constexpr (std::is_same_v<V, SaveTextList>) {
                    Named("$rlength");
                    out_ += std::to_string(v->size());
                    Named("$rcontent");
                    Open('[');
                    for (const auto& item : *v) {
                        Unnamed();
                        out_ += Quote(item);
                    }
                    Close(']');
                } else {
                    // A single value goes in as a member without a name, which is how the reader
                    // tells it from the "$" members.
                    Unnamed();
                    if constexpr (std::is_same_v<V, bool>)
                        out_ += v ? "true" : "false";
                    else if constexpr (std::is_same_v<V, float>)
                        out_ += SaveNumberText::FormatSingle(v);
                    else if constexpr (std::is_same_v<V, double>)
                        out_ += SaveNumberText::FormatDouble(v);
                    else if constexpr (std::is_same_v<V, SaveText>)
                        out_ += Quote(*v);
                    else
                        out_ += std::to_string(v);
                }
            },
            value);
        Close('}');
    }

    std::string out_;
    std::vector<bool> open_; // per open object or list: whether it has an entry yet
    int nextId_ = 0;
    int nextType_ = 0;
    std::map<SaveValueKind, int> types_;
    // Keyed by address. The store being written keeps the objects alive, so an address cannot be
    // reused during the run.
    std::unordered_map<const void*, int> written_;
};

// ---- Reader: text -> a generic node tree ----

struct TextMember;

// One parsed value with no meaning attached yet. Bare text is kept as written, so numbers are
// converted later, once their type is known. The member vector may name the still incomplete
// TextMember here, as the standard allows for std::vector.
struct TextNode {
    enum class Kind { Bare, Quoted, Object, List };
    Kind kind = Kind::Bare;
    std::string text;                // Bare, Quoted
    std::vector<TextMember> members; // Object, List
    // The line where the value starts, kept so that the interpreter can still report a place after
    // parsing.
    int line = 1;
};

struct TextMember {
    std::optional<std::string> name; // objects only, and only when named
    TextNode value;
};

// Recursive descent over the text with a single position. Each Parse method starts on the first
// character of its item and leaves the position just behind the item.
class Parser {
public:
    explicit Parser(std::string_view text) : s_(text) {}

    TextNode ParseDocument() {
        SkipBlanks();
        TextNode root = ParseValue(0);
        SkipBlanks();
        if (pos_ != s_.size()) Fail("text after the end of the store");
        return root;
    }

private:
    // Bounds the recursion, so deeply nested input ends in an error instead of exhausting the
    // stack. A written store needs little: the root is at depth 0 and the items of a saved list at
    // depth 5.
    static constexpr int kMaxDepth = 64;

    [[noreturn]] void Fail(std::string_view what) const {
        throw SaveFormatError(fmt::format("{} (line {})", what, line_));
    }

    void SkipBlanks() {
        while (pos_ < s_.size()) {
            const char c = s_[pos_];
            // Counts line feeds only, so a CR LF pair is one line.
            if (c == '\n') ++line_;
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r') break;
            ++pos_;
        }
    }

    // A colon is deliberately not among these, so that $iref:2 is read as one bare word.
    static bool EndsBare(char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == ',' || c == '{' || c == '}' ||
               c == '[' || c == ']' || c == '"';
    }

    // Expects blanks to be skipped already. The first character alone decides the kind of node,
    // and a stray closing bracket, comma or colon is refused here, so a bare word is never empty.
    TextNode ParseValue(int depth) {
        if (depth > kMaxDepth) Fail("nested too deeply");
        if (pos_ >= s_.size()) Fail("unexpected end of file");
        TextNode node;
        node.line = line_;
        const char c = s_[pos_];
        if (c == '{' || c == '[') {
            ++pos_;
            node.kind = c == '{' ? TextNode::Kind::Object : TextNode::Kind::List;
            ParseMembers(node, c == '{' ? '}' : ']', depth);
        } else if (c == '"') {
            node.kind = TextNode::Kind::Quoted;
            node.text = ParseQuoted();
        } else if (c == '}' || c == ']' || c == ',' || c == ':') {
            Fail(fmt::format("unexpected '{}'", c));
        } else {
            node.kind = TextNode::Kind::Bare;
            const std::size_t start = pos_;
            while (pos_ < s_.size() && !EndsBare(s_[pos_]))
                ++pos_;
            node.text = std::string(s_.substr(start, pos_ - start));
        }
        return node;
    }

    // Reads members up to the closing bracket, which the caller has already matched to the opening
    // one. A comma may be followed directly by the bracket, so [1,] holds one member, while [1 2]
    // fails for the missing comma and [,] fails in ParseValue.
    void ParseMembers(TextNode& node, char close, int depth) {
        bool expectMember = true;
        for (;;) {
            SkipBlanks();
            if (pos_ >= s_.size()) Fail("unexpected end of file");
            if (s_[pos_] == close) {
                ++pos_;
                return;
            }
            if (!expectMember) Fail("missing ','");
            TextMember member;
            // A name looks like any quoted value until the colon is seen, so it is first read as a
            // value.
            member.value = ParseValue(depth + 1);
            SkipBlanks();
            if (pos_ < s_.size() && s_[pos_] == ':') {
                if (close != '}' || member.value.kind != TextNode::Kind::Quoted) Fail("unexpected ':'");
                ++pos_;
                SkipBlanks();
                // The text just read becomes the name, and the real value takes its place. Only a
                // quoted text inside an object can get this far.
                member.name = std::move(member.value.text);
                member.value = ParseValue(depth + 1);
                SkipBlanks();
            }
            node.members.push_back(std::move(member));
            expectMember = false;
            if (pos_ < s_.size() && s_[pos_] == ',') {
                ++pos_;
                expectMember = true;
            }
        }
    }

    // Reads four hex digits of either case, shifting the value by four bits for each: 00e9 goes
    // through 0, 0, 0xe and ends at 0xe9. The length is checked first, so the loop cannot run past
    // the end.
    unsigned ReadHex4() {
        if (pos_ + 4 > s_.size()) Fail("cut-off \\u escape");
        unsigned value = 0;
        for (int k = 0; k < 4; ++k) {
            const char h = s_[pos_++];
            value <<= 4;
            if (h >= '0' && h <= '9')
                value |= static_cast<unsigned>(h - '0');
            else if (h >= 'a' && h <= 'f')
                value |= static_cast<unsigned>(h - 'a' + 10);
            else if (h >= 'A' && h <= 'F')
                value |= static_cast<unsigned>(h - 'A' + 10);
            else
                Fail("bad \\u escape");
        }
        return value;
    }

    std::string ParseQuoted() {
        ++pos_; // opening quote
        std::string out;
        for (;;) {
            if (pos_ >= s_.size()) Fail("unterminated text");
            const char c = s_[pos_++];
            // The writer escapes everything past ASCII; raw bytes that are not UTF-8 would come back
            // as U+FFFD, so they read as that now (two keys that differ only there are one key).
            if (c == '"') return core::ToValidUtf8(out);
            // Raw line breaks are accepted inside a text, and have to be counted here because
            // SkipBlanks does not see them.
            if (c == '\n') ++line_;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (pos_ >= s_.size()) Fail("unterminated text");
            const char e = s_[pos_++];
            switch (e) {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case '0':
                out += '\0';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 't':
                out += '\t';
                break;
            case 'n':
                out += '\n';
                break;
            case 'v':
                out += '\v';
                break;
            case 'f':
                out += '\f';
                break;
            case 'r':
                out += '\r';
                break;
            case 'u': {
                char32_t unit = ReadHex4();
                if (unit >= 0xD800 && unit <= 0xDBFF && pos_ + 6 <= s_.size() && s_[pos_] == '\\' &&
                    s_[pos_ + 1] == 'u') {
                    const std::size_t back = pos_;
                    pos_ += 2;
                    const char32_t low = ReadHex4();
                    if (low >= 0xDC00 && low <= 0xDFFF) {
                        core::AppendUtf8(out, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
                        break;
                    }
                    // The second escape was not a low surrogate. Going back lets the main loop
                    // read it as a character of its own, and the first half becomes U+FFFD below.
                    pos_ = back;
                }
                // A surrogate without its partner has no valid UTF-8 form, so it is replaced by
                // U+FFFD.
                core::AppendUtf8(out, unit >= 0xD800 && unit <= 0xDFFF ? 0xFFFD : unit);
                break;
            }
            default:
                Fail(fmt::format("unknown escape \\{}", e));
            }
        }
    }

    std::string_view s_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

// ---- Reader: node tree -> store ----

class Interpreter {
public:
    ReadResult Run(const TextNode& root) {
        if (root.kind != TextNode::Kind::Object) throw SaveFormatError("the file does not hold an object");
        // Only remembered in the loop and read after it, so the types named by the root and the
        // comparer are known before any entry, wherever the members stand.
        const TextNode* content = nullptr;
        const TextNode* length = nullptr;
        bool typed = false;
        for (const auto& m : root.members) {
            if (!m.name) continue;
            if (*m.name == "$type") {
                if (TypeEntry(m.value) != StoreTypeName) Fail(m.value, "the root is not a save store");
                typed = true;
            } else if (*m.name == "comparer" && m.value.kind == TextNode::Kind::Object) {
                // The comparer's type is not checked, only entered in the table, so that its
                // number resolves if it is used again.
                for (const auto& c : m.value.members)
                    if (c.name && *c.name == "$type") TypeEntry(c.value);
            } else if (*m.name == "$rlength") {
                length = &m.value;
            } else if (*m.name == "$rcontent") {
                content = &m.value;
            }
        }
        if (!typed) Fail(root, "the root has no type");
        if (!content || content->kind != TextNode::Kind::List) Fail(root, "the store has no entry list");

        for (const auto& m : content->members)
            ReadEntry(m.value);
        // The length is optional, but if present it must match the entries in the file. Skipped
        // and duplicate entries count too, because the list is compared and not the resulting
        // store.
        if (length) {
            const auto n = Int64(*length);
            if (n != static_cast<std::int64_t>(content->members.size()))
                Fail(*length,
                     fmt::format("the store says {} entries but holds {}", n, content->members.size()));
        }
        return std::move(result_);
    }

private:
    [[noreturn]] static void Fail(const TextNode& node, std::string_view what) {
        throw SaveFormatError(fmt::format("{} (line {})", what, node.line));
    }

    static const TextNode& Bare(const TextNode& node) {
        if (node.kind != TextNode::Kind::Bare) Fail(node, "expected a bare value");
        return node;
    }
    // For bare integers such as ids and lengths; a quoted number is refused.
    static std::int64_t Int64(const TextNode& node) {
        auto v = SaveNumberText::ParseInt64(Bare(node).text);
        if (!v) Fail(node, fmt::format("'{}' is not an integer", node.text));
        return *v;
    }

    // A "$type" value: "N|name" declares type N, a bare N names it again.
    std::string TypeEntry(const TextNode& node) {
        if (node.kind == TextNode::Kind::Quoted) {
            const auto bar = node.text.find('|');
            if (bar == std::string::npos) Fail(node, "a type entry without a number");
            // For "2|System.String, mscorlib" the number is 2 and the name is everything after the
            // first bar. The whole name is kept, since KindOfName compares it exactly.
            auto number = SaveNumberText::ParseInt32(std::string_view(node.text).substr(0, bar));
            if (!number) Fail(node, "a type entry without a number");
            std::string name = node.text.substr(bar + 1);
            types_[*number] = name;
            return name;
        }
        const auto number = Int64(node);
        auto it = types_.find(number);
        if (it == types_.end()) Fail(node, fmt::format("type {} is used before it is named", number));
        return it->second;
    }

    static std::optional<SaveValueKind> KindOfName(std::string_view name) {
        // Relies on the kinds being numbered from 0 without gaps and on TextList being the last; a
        // kind added behind it would not be found until this bound is moved.
        for (int k = 0; k <= static_cast<int>(SaveValueKind::TextList); ++k) {
            const auto kind = static_cast<SaveValueKind>(k);
            if (TypeName(kind) == name) return kind;
        }
        return std::nullopt;
    }

    // Puts one key and value pair into the store. A broken structure throws and ends the whole
    // read, while a value that ReadValue declines costs only this entry and leaves a warning.
    void ReadEntry(const TextNode& node) {
        if (node.kind != TextNode::Kind::Object) Fail(node, "an entry is not an object");
        const TextNode* key = nullptr;
        const TextNode* value = nullptr;
        for (const auto& m : node.members) {
            if (!m.name) continue;
            if (*m.name == "$k") key = &m.value;
            if (*m.name == "$v") value = &m.value;
        }
        if (!key || key->kind != TextNode::Kind::Quoted) Fail(node, "an entry without a key");
        if (!value) Fail(node, fmt::format("the entry '{}' has no value", key->text));

        // Read before the empty key is checked, so that even a skipped entry enters its id and
        // type for later nodes that refer to them.
        auto read = ReadValue(*value);
        if (!read) {
            result_.warnings.push_back(fmt::format("skipped '{}': {}", key->text, skipReason_));
            return;
        }
        if (key->text.empty()) {
            result_.warnings.push_back(
                fmt::format("skipped an entry with an empty key (line {})", node.line));
            return;
        }
        if (result_.data.Find(key->text))
            result_.warnings.push_back(
                fmt::format("a second entry for '{}' replaces the first (line {})", key->text, node.line));
        // For a repeated key the last value wins but keeps the position of the first entry.
        result_.data.Set(key->text, std::move(*read));
    }

    // Absent (with skipReason_) for a value of a type this store does not know.
    std::optional<SaveValue> ReadValue(const TextNode& node) {
        if (node.kind == TextNode::Kind::Bare) {
            if (node.text == "null") {
                skipReason_ = fmt::format("no value (line {})", node.line);
                return std::nullopt;
            }
            constexpr std::string_view prefix = "$iref:";
            if (node.text.rfind(prefix, 0) != 0) Fail(node, fmt::format("unexpected '{}'", node.text));
            auto id = SaveNumberText::ParseInt64(std::string_view(node.text).substr(prefix.size()));
            if (!id) Fail(node, fmt::format("bad reference '{}'", node.text));
            auto it = refs_.find(*id);
            if (it == refs_.end()) Fail(node, fmt::format("reference to unknown node {}", *id));
            // The copy shares the text or list object with the first use, so both keys hold one
            // object again and the next write produces a reference once more.
            return it->second;
        }
        if (node.kind != TextNode::Kind::Object) Fail(node, "a value is not a node");

        std::optional<std::int64_t> id;
        std::optional<std::string> typeName;
        const TextNode* bare = nullptr;
        const TextNode* items = nullptr;
        for (const auto& m : node.members) {
            if (!m.name) {
                // The first member without a name is the value; further ones are ignored.
                if (!bare) bare = &m.value;
            } else if (*m.name == "$id") {
                id = Int64(m.value);
            } else if (*m.name == "$type") {
                typeName = TypeEntry(m.value);
            } else if (*m.name == "$rcontent") {
                items = &m.value;
            }
        }
        if (!typeName) Fail(node, "a value without a type");
        const auto kind = KindOfName(*typeName);
        if (!kind) {
            skipReason_ = fmt::format("unknown type '{}' (line {})", *typeName, node.line);
            return std::nullopt;
        }

        SaveValue value = ConvertValue(node, *kind, bare, items);
        // Entered only after conversion, so a node can be referred to by later nodes but not from
        // within itself.
        if (id) refs_[*id] = value;
        return value;
    }

    // Turns a node's content into the variant alternative that matches its kind. Lists take their
    // items from "$rcontent", the other kinds from the unnamed member. Texts must be quoted and
    // booleans and numbers bare, so a quoted "5" is not accepted as an Int32.
    static SaveValue ConvertValue(const TextNode& node, SaveValueKind kind, const TextNode* bare,
                                  const TextNode* items) {
        if (kind == SaveValueKind::TextList) {
            if (!items || items->kind != TextNode::Kind::List) Fail(node, "a list without its items");
            std::vector<std::string> list;
            for (const auto& m : items->members) {
                if (m.value.kind != TextNode::Kind::Quoted) Fail(m.value, "a list item is not a text");
                list.push_back(m.value.text);
            }
            return std::make_shared<const std::vector<std::string>>(std::move(list));
        }
        if (!bare) Fail(node, "a value node without its value");
        if (kind == SaveValueKind::Text) {
            if (bare->kind != TextNode::Kind::Quoted) Fail(*bare, "a text value is not quoted");
            return std::make_shared<const std::string>(bare->text);
        }
        const std::string& t = Bare(*bare).text;
        // Fail does not return; the SaveValue return type is there only so that each case can end
        // with "return bad()".
        auto bad = [&]() -> SaveValue {
            Fail(*bare, fmt::format("'{}' is not a {}", t, SaveValueKindName(kind)));
        };
        switch (kind) {
        case SaveValueKind::Boolean:
            if (t == "true") return true;
            if (t == "false") return false;
            return bad();
        case SaveValueKind::Int32:
            if (auto v = SaveNumberText::ParseInt32(t)) return *v;
            return bad();
        case SaveValueKind::Int64:
            if (auto v = SaveNumberText::ParseInt64(t)) return *v;
            return bad();
        case SaveValueKind::Single:
            if (auto v = SaveNumberText::ParseSingle(t)) return *v;
            return bad();
        case SaveValueKind::Double:
            if (auto v = SaveNumberText::ParseDouble(t)) return *v;
            return bad();
        // Text and TextList have returned above, so this is reached only by a kind outside the
        // enum.
        default:
            return bad();
        }
    }

    ReadResult result_;
    std::map<std::int64_t, std::string> types_;
    std::map<std::int64_t, SaveValue> refs_;
    std::string skipReason_;
};

} // namespace

// These names are part of the file format: the writer stores them and KindOfName looks for an
// exact match. Changing one would make entries of that type in existing files be skipped as
// unknown.
std::string_view TypeName(SaveValueKind kind) {
    switch (kind) {
    case SaveValueKind::Boolean:
        return "System.Boolean, mscorlib";
    case SaveValueKind::Int32:
        return "System.Int32, mscorlib";
    case SaveValueKind::Int64:
        return "System.Int64, mscorlib";
    case SaveValueKind::Single:
        return "System.Single, mscorlib";
    case SaveValueKind::Double:
        return "System.Double, mscorlib";
    case SaveValueKind::Text:
        return "System.String, mscorlib";
    case SaveValueKind::TextList:
        return "System.Collections.Generic.List`1[[System.String, mscorlib]], mscorlib";
    }
    return {};
}

// Produces a quoted text in pure ASCII, which ParseQuoted reads back. Control characters without a
// case of their own, such as the vertical tab, go out as raw bytes, and the parser accepts those
// too.
std::string Quote(std::string_view utf8) {
    std::string out = "\"";
    std::size_t i = 0;
    while (i < utf8.size()) {
        // Moves the index past the whole character, so the loop has no step of its own.
        const char32_t cp = core::NextCodePoint(utf8, i);
        switch (cp) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case 0:
            out += "\\0";
            break;
        case 7:
            out += "\\a";
            break;
        case 8:
            out += "\\b";
            break;
        case 9:
            out += "\\t";
            break;
        case 10:
            out += "\\n";
            break;
        case 12:
            out += "\\f";
            break;
        case 13:
            out += "\\r";
            break;
        default:
            if (cp < 0x80) {
                out += static_cast<char>(cp);
            } else if (cp < 0x10000) {
                AppendUnitEscape(out, cp);
            } else {
                const char32_t v = cp - 0x10000;
                AppendUnitEscape(out, 0xD800 + (v >> 10));
                AppendUnitEscape(out, 0xDC00 + (v & 0x3FF));
            }
        }
    }
    out += '"';
    return out;
}

std::string Write(const SaveData& data) {
    // A fresh writer for every call, so ids and type numbers start from 0 in each file.
    return Writer().Run(data);
}

ReadResult Read(std::string_view text) {
    // A leading byte-order mark is tolerated.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    // The whole text is parsed before anything is interpreted, so a syntax error at the very end
    // still yields no partial store.
    const TextNode root = Parser(text).ParseDocument();
    return Interpreter().Run(root);
}

} // namespace foundation::SaveFileFormat
