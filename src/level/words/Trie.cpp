#include "level/words/Trie.h"

#include <algorithm>

#include "core/tasks/Waits.h"

namespace level {

Node* Node::FindChildNode(char16_t c) const {
    for (const auto& child : children)
        if (child->value == c) return child.get();
    return nullptr;
}

void Node::DeleteChildNode(char16_t c) {
    auto it =
        std::find_if(children.begin(), children.end(), [c](const auto& child) { return child->value == c; });
    if (it != children.end()) children.erase(it);
}

Trie::Trie() : _root(std::make_unique<Node>(kRootValue, 0, nullptr)) {}

Trie::~Trie() {
    lifetime_.Cancel();
}

Node* Trie::Prefix(std::u16string_view s) const {
    Node* current = _root.get();
    for (const char16_t c : s) {
        Node* next = current->FindChildNode(c);
        if (next == nullptr) break;
        current = next;
    }
    return current;
}

bool Trie::Search(std::u16string_view s) const {
    if (s.empty()) return false;
    const Node* node = Prefix(s);
    return node->depth == static_cast<std::int32_t>(s.size()) && node->FindChildNode(kEndValue) != nullptr;
}

void Trie::InsertNow(std::u16string_view s) {
    Node* current = Prefix(s);
    for (std::size_t i = static_cast<std::size_t>(current->depth); i < s.size(); ++i) {
        current->children.push_back(std::make_unique<Node>(s[i], current->depth + 1, current));
        current = current->children.back().get();
    }
    // A word inserted twice gets a second end marker; no search sees the difference.
    current->children.push_back(std::make_unique<Node>(kEndValue, current->depth + 1, current));
}

core::Task<> Trie::InsertAsync(std::u16string s) {
    const core::CancellationToken token = lifetime_.Token();
    co_await core::Tasks::NextFrame(token);
    InsertNow(s);
}

void Trie::Insert(std::u16string s) {
    InsertAsync(std::move(s)).Forget();
}

core::Task<> Trie::InsertRangeAsync(std::vector<std::u16string> items) {
    const core::CancellationToken token = lifetime_.Token();
    co_await core::Tasks::NextFrame(token);
    // Every word would wait for its own next update step from here; one wait for the batch lands on the
    // same frame without a coroutine per word.
    co_await core::Tasks::NextFrame(token);
    for (const auto& word : items)
        InsertNow(word);
}

void Trie::InsertRange(std::vector<std::u16string> items) {
    InsertRangeAsync(std::move(items)).Forget();
}

void Trie::Delete(std::u16string_view s) {
    if (!Search(s)) return;
    Node* current = Prefix(s)->FindChildNode(kEndValue);
    while (current != _root.get() && current->IsLeaf()) {
        Node* parent = current->parent;
        parent->DeleteChildNode(current->value);
        current = parent;
    }
}

} // namespace level
