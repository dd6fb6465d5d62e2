#pragma once
// The dictionary as a character trie over 16-bit code units. The end of a word is a child "$" under
// the node of its last character. Insertions are deferred to the next update step of the frame loop,
// so a dictionary is complete only a few frames after it was handed in; searches before that answer
// false. Main thread only.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "core/tasks/Cancellation.h"
#include "core/tasks/Task.h"

namespace level {

class Node {
public:
    Node(char16_t value, std::int32_t depth, Node* parent) : value(value), depth(depth), parent(parent) {}

    char16_t value;
    std::vector<std::unique_ptr<Node>> children; // in insertion order
    std::int32_t depth;
    Node* parent;

    bool IsLeaf() const { return children.empty(); }
    // The first child with the value, or null (a linear scan).
    Node* FindChildNode(char16_t c) const;
    void DeleteChildNode(char16_t c);
};

class Trie {
public:
    static constexpr char16_t kRootValue = u'^';
    static constexpr char16_t kEndValue = u'$';

    Trie();
    // Pending insertions end quietly: they never touch a trie that is gone.
    ~Trie();
    Trie(const Trie&) = delete;
    Trie& operator=(const Trie&) = delete;

    // The node of the longest prefix of `s` in the trie; the root when not even the first character matches.
    Node* Prefix(std::u16string_view s) const;
    bool Search(std::u16string_view s) const;

    core::Task<> InsertAsync(std::u16string s);
    void Insert(std::u16string s);
    core::Task<> InsertRangeAsync(std::vector<std::u16string> items);
    void InsertRange(std::vector<std::u16string> items);
    void Delete(std::u16string_view s);

    const Node& Root() const { return *_root; }

private:
    void InsertNow(std::u16string_view s);

    std::unique_ptr<Node> _root;
    core::CancellationTokenSource lifetime_;
};

} // namespace level
