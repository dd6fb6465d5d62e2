#pragma once
// The dictionary as a character trie over 16-bit code units. The end of a word is a child "$" under
// the node of its last character. Insertions are deferred to the next update step of the frame loop,
// so a dictionary is complete only a few frames after it was handed in; searches before that answer
// false. Main thread only.
//
// Every node lives in one contiguous array, and the children of a node sit next to each other, sorted
// by value. A node finds its children by an offset from itself, so a lookup touches neighbouring
// memory instead of chasing separately allocated nodes. After a batch of insertions the array is laid
// out again depth first, which puts a word's last letters, usually a chain of only children, on one
// cache line, and a node with several children gets a small table in front of them, indexed by the
// letter's place in the dictionary's alphabet, so that finding a child costs no search.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"

namespace level {

class Node {
public:
    // The children of a node: `count` neighbours, the first `offset` places away from the node.
    struct Children {
        std::int32_t offset = 0;
        std::uint32_t count : 31 = 0;
        // The trie keeps a table of the children's places right before them (see Trie).
        std::uint32_t indexed : 1 = 0;

        std::size_t size() const { return count; }
        bool empty() const { return count == 0; }
    };

    Node() = default;
    Node(char16_t value, std::uint16_t depth) : value(value), depth(depth) {}

    char16_t value = 0;
    // 0 for the root; a node reached through k characters has depth k.
    std::uint16_t depth = 0;
    Children children;

    bool IsLeaf() const { return children.count == 0; }
    const Node* FirstChild() const { return this + children.offset; }
    // The first child with the value, or null. (The trie's own searches use the run's table when it has
    // one.)
    const Node* FindChildNode(char16_t c) const {
        const Node* first = FirstChild();
        const Node* const end = first + children.count;
        // Short runs are scanned, long ones searched by halves.
        if (children.count > 8) {
            const Node* last = end;
            while (first < last) {
                const Node* middle = first + (last - first) / 2;
                if (middle->value < c)
                    first = middle + 1;
                else
                    last = middle;
            }
            return first != end && first->value == c ? first : nullptr;
        }
        for (; first != end; ++first)
            if (first->value >= c) return first->value == c ? first : nullptr;
        return nullptr;
    }
    // Removes the first child with the value; its place at the end of the run is left unused, and so is
    // the run's table.
    void DeleteChildNode(char16_t c);
};

// A trie's node array as laid out in one pass, with its alphabet.
struct TrieLayout {
    static constexpr std::uint8_t kNoSymbol = 0xFF;
    std::vector<Node> nodes;
    char16_t symbolBase = 0;
    std::vector<std::uint8_t> symbols;
    std::size_t symbolCount = 0;
    std::size_t tablePlaces = 0;
};

class Trie {
public:
    static constexpr char16_t kRootValue = u'^';
    static constexpr char16_t kEndValue = u'$';
    // A depth is 16 bits: longer words are refused (a guess is never near this long).
    static constexpr std::size_t kMaxWordLength = 0xFFFE;

    Trie();
    // Pending insertions end quietly: they never touch a trie that is gone.
    ~Trie();
    Trie(const Trie&) = delete;
    Trie& operator=(const Trie&) = delete;

    // The node of the longest prefix of `s` in the trie; the root when not even the first character
    // matches. Valid until the next insertion or deletion.
    const Node* Prefix(std::u16string_view s) const;
    bool Search(std::u16string_view s) const;

    core::Task<> InsertAsync(std::u16string s);
    void Insert(std::u16string s);
    core::Task<> InsertRangeAsync(std::vector<std::u16string> items);
    void InsertRange(std::vector<std::u16string> items);
    // The same for a list the caller keeps (a language's dictionary): it is shared until the words are
    // in, not copied.
    core::Task<> InsertRangeAsync(std::shared_ptr<const std::vector<std::u16string>> items);
    void InsertRange(std::shared_ptr<const std::vector<std::u16string>> items);
    void Delete(std::u16string_view s);

    const Node& Root() const { return nodes_.front(); }

private:
    // Runs of more children than this get a table.
    static constexpr std::uint32_t kIndexedFanOut = 2;
    // Tables are one byte per letter of the alphabet; a larger alphabet goes without.
    static constexpr std::size_t kMaxSymbols = 64;

    // Places of nodes in use.
    std::size_t NodeCount() const { return nodes_.size() - unused_ - tablePlaces_; }
    // The child of `node` with the value, or null: through the table when the run has one.
    const Node* Child(const Node* node, char16_t c) const;
    void InsertNow(std::u16string_view s);
    // Adds a child to the node at `parent` in value order and returns the child's index.
    std::size_t AddChild(std::size_t parent, char16_t value);
    // The run of the node at `index` changes: its table (if any) no longer matches it.
    void DropTable(std::size_t index);
    // Lays the nodes out again depth first, without unused places, with tables for the wide runs.
    void Compact();
    // Replaces an empty trie by one holding the words, laid out as Compact does.
    void Build(std::vector<std::u16string_view> words);
    void Adopt(TrieLayout&& layout);

    std::vector<Node> nodes_;
    // Places in nodes_ that no node refers to any more (runs that moved or shrank, stale tables), and
    // places that hold tables.
    std::size_t unused_ = 0;
    std::size_t tablePlaces_ = 0;
    // The alphabet as of the last layout: symbols_[c - symbolBase_] is the letter's number, in value
    // order, or kNoSymbol. A table of a run is symbolCount_ bytes right before its first child; byte k
    // is 1 + the place of the child with symbol k, or 0.
    static constexpr std::uint8_t kNoSymbol = TrieLayout::kNoSymbol;
    char16_t symbolBase_ = 0;
    std::vector<std::uint8_t> symbols_;
    std::size_t symbolCount_ = 0;
    core::CancellationTokenSource lifetime_;
};

} // namespace level
