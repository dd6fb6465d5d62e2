#include "level/words/Trie.h"

#include <algorithm>
#include <cstring>

#include "core/log/Log.h"
#include "core/tasks/Waits.h"

namespace level {

// A dictionary of a few hundred thousand words is a few million nodes: twelve bytes each.
static_assert(sizeof(Node) == 12);

namespace {

void SetChildren(Node& node, std::ptrdiff_t offset, std::size_t count) {
    node.children.offset = count == 0 ? 0 : static_cast<std::int32_t>(offset);
    node.children.count = static_cast<std::uint32_t>(count);
    node.children.indexed = 0;
}

std::size_t FirstChildIndex(const std::vector<Node>& nodes, std::size_t node) {
    return static_cast<std::size_t>(static_cast<std::ptrdiff_t>(node) + nodes[node].children.offset);
}

// Copies the node at `from` to `to` in the same array; its children stay where they are.
void MoveNode(std::vector<Node>& nodes, std::size_t from, std::size_t to) {
    Node moved = nodes[from];
    if (moved.children.count != 0)
        moved.children.offset = static_cast<std::int32_t>(
            static_cast<std::ptrdiff_t>(from) + moved.children.offset - static_cast<std::ptrdiff_t>(to));
    nodes[to] = moved;
}

} // namespace

void Node::DeleteChildNode(char16_t c) {
    Node* first = this + children.offset;
    Node* end = first + children.count;
    Node* found = first;
    while (found != end && found->value != c)
        ++found;
    if (found == end) return;
    // Later siblings close the gap; each keeps pointing at its own children.
    for (Node* next = found + 1; next != end; ++next, ++found) {
        *found = *next;
        if (found->children.count != 0) ++found->children.offset;
    }
    children.indexed = 0;
    if (--children.count == 0) children.offset = 0;
}

Trie::Trie() {
    nodes_.emplace_back(kRootValue, 0);
}

Trie::~Trie() {
    lifetime_.Cancel();
}

const Node* Trie::Child(const Node* node, char16_t c) const {
    if (!node->children.indexed) return node->FindChildNode(c);
    const std::size_t at = static_cast<std::size_t>(static_cast<std::uint16_t>(c - symbolBase_));
    if (at >= symbols_.size()) return nullptr;
    const std::uint8_t symbol = symbols_[at];
    if (symbol == kNoSymbol) return nullptr;
    const Node* first = node->FirstChild();
    const std::uint8_t* table = reinterpret_cast<const std::uint8_t*>(first) - symbolCount_;
    const std::uint8_t place = table[symbol];
    return place == 0 ? nullptr : first + (place - 1);
}

const Node* Trie::Prefix(std::u16string_view s) const {
    const Node* current = &nodes_.front();
    for (const char16_t c : s) {
        const Node* next = Child(current, c);
        if (next == nullptr) break;
        current = next;
    }
    return current;
}

bool Trie::Search(std::u16string_view s) const {
    if (s.empty()) return false;
    const Node* node = &nodes_.front();
    for (const char16_t c : s) {
        node = Child(node, c);
        if (node == nullptr) return false;
    }
    return Child(node, kEndValue) != nullptr;
}

void Trie::DropTable(std::size_t index) {
    Node& node = nodes_[index];
    if (!node.children.indexed) return;
    node.children.indexed = 0;
    const std::size_t places = (symbolCount_ + sizeof(Node) - 1) / sizeof(Node);
    tablePlaces_ -= places;
    unused_ += places;
}

std::size_t Trie::AddChild(std::size_t parent, char16_t value) {
    DropTable(parent);
    const std::size_t count = nodes_[parent].children.count;
    const auto depth = static_cast<std::uint16_t>(nodes_[parent].depth + 1);
    if (count == 0) {
        nodes_.emplace_back(value, depth);
        const std::size_t child = nodes_.size() - 1;
        SetChildren(nodes_[parent], static_cast<std::ptrdiff_t>(child - parent), 1);
        return child;
    }
    const std::size_t begin = FirstChildIndex(nodes_, parent);
    const std::size_t end = begin + count;
    // After every child of a value not above it: a second end marker follows the first.
    std::size_t position = begin;
    while (position != end && nodes_[position].value <= value)
        ++position;

    if (end == nodes_.size()) {
        // The run is the last thing in the array: it grows where it is.
        nodes_.emplace_back();
        for (std::size_t i = end; i > position; --i)
            MoveNode(nodes_, i - 1, i);
        nodes_[position] = Node(value, depth);
        ++nodes_[parent].children.count;
        return position;
    }

    // The run moves to the end of the array with the new child in its place; its old places stay unused
    // until the next layout.
    const std::size_t moved = nodes_.size();
    nodes_.resize(moved + count + 1);
    for (std::size_t i = begin; i != position; ++i)
        MoveNode(nodes_, i, moved + (i - begin));
    for (std::size_t i = position; i != end; ++i)
        MoveNode(nodes_, i, moved + (i - begin) + 1);
    const std::size_t child = moved + (position - begin);
    nodes_[child] = Node(value, depth);
    SetChildren(nodes_[parent], static_cast<std::ptrdiff_t>(moved - parent), count + 1);
    unused_ += count;
    return child;
}

void Trie::InsertNow(std::u16string_view s) {
    if (s.size() > kMaxWordLength) {
        core::Log::ErrorF("Trie: a word of {} characters is too long for the dictionary; skipped", s.size());
        return;
    }
    std::size_t current = 0;
    std::size_t matched = 0;
    for (; matched < s.size(); ++matched) {
        const Node* next = Child(&nodes_[current], s[matched]);
        if (next == nullptr) break;
        current = static_cast<std::size_t>(next - nodes_.data());
    }
    for (std::size_t i = matched; i < s.size(); ++i)
        current = AddChild(current, s[i]);
    // A word inserted twice gets a second end marker; no search sees the difference.
    AddChild(current, kEndValue);
}

namespace {

// One child as a layout source names it: its value and the source's own handle for it.
template <typename Handle> struct SourceChild {
    char16_t value;
    Handle handle;
};

// The nodes, depth first, with a table in front of every run of more than `fanOut` children, from a
// source that lists the children of a handle (`childrenOf(handle, out)`, in value order) and knows
// the alphabet (`seen`, every value that occurs).
template <typename Handle, typename ChildrenOf>
void LayOut(Handle root, ChildrenOf childrenOf, const std::vector<std::uint8_t>& seen, std::uint32_t fanOut,
            std::size_t maxSymbols, std::size_t expectedNodes, TrieLayout& out) {
    std::vector<char16_t> alphabet;
    // Eight values at a time: an alphabet is a few dozen of the 65536.
    for (std::size_t c = 0; c < seen.size(); c += 8) {
        std::uint64_t eight = 0;
        std::memcpy(&eight, seen.data() + c, std::min<std::size_t>(8, seen.size() - c));
        if (eight == 0) continue;
        for (std::size_t k = c; k < std::min(c + 8, seen.size()); ++k)
            if (seen[k]) alphabet.push_back(static_cast<char16_t>(k));
    }
    out.symbols.clear();
    out.symbolCount = 0;
    out.symbolBase = 0;
    if (!alphabet.empty() && alphabet.size() <= maxSymbols && alphabet.back() - alphabet.front() < 4096) {
        out.symbolBase = alphabet.front();
        out.symbols.assign(static_cast<std::size_t>(alphabet.back() - alphabet.front()) + 1,
                           TrieLayout::kNoSymbol);
        for (std::size_t k = 0; k < alphabet.size(); ++k)
            out.symbols[alphabet[k] - out.symbolBase] = static_cast<std::uint8_t>(k);
        out.symbolCount = alphabet.size();
    }
    const std::size_t tablePlaces = (out.symbolCount + sizeof(Node) - 1) / sizeof(Node);

    std::vector<Node>& laidOut = out.nodes;
    laidOut.clear();
    laidOut.reserve(expectedNodes + expectedNodes / 8);
    laidOut.emplace_back(Trie::kRootValue, 0);
    out.tablePlaces = 0;
    std::vector<SourceChild<Handle>> children;
    std::vector<std::uint8_t> table;
    // (place, handle) of nodes whose children are still to be laid out; the first child comes next, so a
    // chain of only children ends up in consecutive places.
    std::vector<std::pair<std::size_t, Handle>> pending{{0, root}};
    while (!pending.empty()) {
        const auto [to, handle] = pending.back();
        pending.pop_back();
        children.clear();
        childrenOf(handle, children);
        const std::size_t count = children.size();
        if (count == 0) {
            SetChildren(laidOut[to], 0, 0);
            continue;
        }
        // A byte per place: runs longer than that (only repeated end markers make them) go without.
        const bool indexed = out.symbolCount > 0 && count > fanOut && count < 0xFF;
        if (indexed) laidOut.resize(laidOut.size() + tablePlaces);
        const std::size_t first = laidOut.size();
        const auto depth = static_cast<std::uint16_t>(laidOut[to].depth + 1);
        for (const auto& child : children)
            laidOut.emplace_back(child.value, depth);
        SetChildren(laidOut[to], static_cast<std::ptrdiff_t>(first - to), count);
        if (indexed) {
            table.assign(out.symbolCount, 0);
            // The first child of each value (an end marker may repeat).
            for (std::size_t k = count; k-- > 0;)
                table[out.symbols[children[k].value - out.symbolBase]] = static_cast<std::uint8_t>(k + 1);
            std::memcpy(reinterpret_cast<std::uint8_t*>(laidOut.data() + first) - out.symbolCount,
                        table.data(), out.symbolCount);
            laidOut[to].children.indexed = 1;
            out.tablePlaces += tablePlaces;
        }
        for (std::size_t k = count; k-- > 0;)
            pending.emplace_back(first + k, children[k].handle);
    }
    laidOut.shrink_to_fit();
}

// The words that share their first `depth` characters, as a range of a sorted list.
struct WordRange {
    std::size_t begin = 0;
    std::size_t end = 0;
    std::size_t depth = 0;
};

} // namespace

void Trie::Adopt(TrieLayout&& layout) {
    nodes_ = std::move(layout.nodes);
    symbols_ = std::move(layout.symbols);
    symbolBase_ = layout.symbolBase;
    symbolCount_ = layout.symbolCount;
    tablePlaces_ = layout.tablePlaces;
    unused_ = 0;
}

void Trie::Compact() {
    std::vector<std::uint8_t> seen(0x10000, 0);
    std::vector<std::size_t> walk{0};
    while (!walk.empty()) {
        const std::size_t node = walk.back();
        walk.pop_back();
        const std::size_t first = FirstChildIndex(nodes_, node);
        for (std::size_t k = 0; k < nodes_[node].children.count; ++k) {
            seen[nodes_[first + k].value] = 1;
            walk.push_back(first + k);
        }
    }
    TrieLayout layout;
    LayOut<std::size_t>(
        0,
        [this](std::size_t node, std::vector<SourceChild<std::size_t>>& out) {
            const std::size_t first = FirstChildIndex(nodes_, node);
            for (std::size_t k = 0; k < nodes_[node].children.count; ++k)
                out.push_back({nodes_[first + k].value, first + k});
        },
        seen, kIndexedFanOut, kMaxSymbols, NodeCount(), layout);
    Adopt(std::move(layout));
}

void Trie::Build(std::vector<std::u16string_view> words) {
    std::erase_if(words, [](std::u16string_view w) {
        if (w.size() <= kMaxWordLength) return false;
        core::Log::ErrorF("Trie: a word of {} characters is too long for the dictionary; skipped", w.size());
        return true;
    });
    // Word lists usually come sorted already.
    if (!std::is_sorted(words.begin(), words.end())) std::sort(words.begin(), words.end());
    // A byte per value (not a bit): marking every letter of every word is most of the cost of finding
    // the alphabet.
    std::vector<std::uint8_t> seen(0x10000, 0);
    seen[kEndValue] = 1;
    std::size_t characters = 0;
    for (const auto w : words) {
        characters += w.size();
        for (const char16_t c : w)
            seen[c] = 1;
    }
    // The children of the words that share `depth` characters: an end marker for each word that ends
    // there, and one child per next character. As when the words go in one by one in this order, the
    // first end marker also carries the words that go on with the end marker's own character.
    auto childrenOf = [&words](const WordRange& range, std::vector<SourceChild<WordRange>>& out) {
        const std::size_t depth = range.depth;
        std::size_t i = range.begin;
        std::size_t ending = 0;
        while (i != range.end && words[i].size() == depth) {
            ++i;
            ++ending;
        }
        bool endersPlaced = ending == 0;
        auto placeEnders = [&](WordRange carried) {
            out.push_back({kEndValue, carried});
            for (std::size_t k = 1; k < ending; ++k)
                out.push_back({kEndValue, WordRange{}});
            endersPlaced = true;
        };
        while (i != range.end) {
            const char16_t c = words[i][depth];
            std::size_t j = i;
            while (j != range.end && words[j][depth] == c)
                ++j;
            if (!endersPlaced && c >= kEndValue) {
                if (c == kEndValue) {
                    placeEnders({i, j, depth + 1});
                    i = j;
                    continue;
                }
                placeEnders({});
            }
            out.push_back({c, {i, j, depth + 1}});
            i = j;
        }
        if (!endersPlaced) placeEnders({});
    };
    TrieLayout layout;
    LayOut<WordRange>({0, words.size(), 0}, childrenOf, seen, kIndexedFanOut, kMaxSymbols,
                      characters + words.size() + 1, layout);
    Adopt(std::move(layout));
}

core::Task<> Trie::InsertAsync(std::u16string s) {
    const core::CancellationToken token = lifetime_.Token();
    co_await core::Tasks::NextFrame(token);
    InsertNow(s);
    // Single words leave the layout as it is until unused places take up as much room as the nodes.
    if (unused_ > nodes_.size() / 2) Compact();
}

void Trie::Insert(std::u16string s) {
    InsertAsync(std::move(s)).Forget();
}

core::Task<> Trie::InsertRangeAsync(std::vector<std::u16string> items) {
    return InsertRangeAsync(std::make_shared<const std::vector<std::u16string>>(std::move(items)));
}

void Trie::InsertRange(std::vector<std::u16string> items) {
    InsertRangeAsync(std::move(items)).Forget();
}

core::Task<> Trie::InsertRangeAsync(std::shared_ptr<const std::vector<std::u16string>> items) {
    const core::CancellationToken token = lifetime_.Token();
    co_await core::Tasks::NextFrame(token);
    // Every word would wait for its own next update step from here; one wait for the batch lands on the
    // same frame without a coroutine per word.
    co_await core::Tasks::NextFrame(token);
    if (!items || items->empty()) co_return;
    if (NodeCount() == 1) {
        // An empty trie is built in one pass from the sorted words.
        Build(std::vector<std::u16string_view>(items->begin(), items->end()));
        co_return;
    }
    for (const auto& word : *items) {
        InsertNow(word);
        if (unused_ > nodes_.size() / 2) Compact();
    }
    Compact();
}

void Trie::InsertRange(std::shared_ptr<const std::vector<std::u16string>> items) {
    InsertRangeAsync(std::move(items)).Forget();
}

void Trie::Delete(std::u16string_view s) {
    if (!Search(s)) return;
    // The path from the root to the word's last letter.
    std::vector<std::size_t> path{0};
    path.reserve(s.size() + 1);
    for (const char16_t c : s)
        path.push_back(static_cast<std::size_t>(Child(&nodes_[path.back()], c) - nodes_.data()));
    // The end marker goes first (unless a longer word goes on through it); then every node left without
    // children, up to the root.
    if (!Child(&nodes_[path.back()], kEndValue)->IsLeaf()) return;
    char16_t removed = kEndValue;
    while (!path.empty()) {
        DropTable(path.back());
        Node& parent = nodes_[path.back()];
        parent.DeleteChildNode(removed);
        ++unused_;
        if (!parent.IsLeaf() || path.size() == 1) break;
        removed = parent.value;
        path.pop_back();
    }
}

} // namespace level
