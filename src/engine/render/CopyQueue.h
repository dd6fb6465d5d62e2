#pragma once
// The direct copies of one stretch of a screen pass, held until something else has to see the screen's
// memory and then drawn in order, each leaving alone the pixels a later opaque copy paints over (the
// screen's clear included). A level frame covers most of the screen two or three times over: the
// clear, a cell's fill under its coloured face, a key's face over the clear.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/render/SoftwareBlit.h"

namespace engine::softblit {

class CopyQueue {
public:
    struct Item {
        Source source;
        Rect src, dst, clip;
        Color32 tint;
        const Runs* runs = nullptr; // must stay valid until Draw
        std::uint64_t texture = 0, version = 0; // which picture, for the opaque rows found in it
    };

    // The target (or only `area` of it) is cleared to `packed` before the copies; only while the queue
    // holds none.
    void SetClear(std::uint32_t packed) {
        clear_ = packed;
        clearArea_.reset();
    }
    void SetClear(std::uint32_t packed, const Rect& area) {
        clear_ = packed;
        clearArea_ = area;
    }
    void Add(const Item& item) { items_.push_back(item); }
    bool empty() const { return !clear_ && items_.empty(); }
    // Draws everything into `target` and empties the queue.
    void Draw(const Target& target);
    void Discard();

private:
    std::optional<std::uint32_t> clear_;
    std::optional<Rect> clearArea_;
    std::vector<Item> items_;
    struct Opaque {
        std::size_t item;
        Rect rect;
    };
    std::vector<Opaque> opaque_;
    std::vector<Rect> above_;
    // The opaque rows of a picture's copied rectangle, found once per version of it.
    struct RowsKey {
        std::uint64_t texture, version;
        int x, y, w, h;
        bool operator==(const RowsKey&) const = default;
    };
    struct RowsHash {
        std::size_t operator()(const RowsKey& k) const;
    };
    std::unordered_map<RowsKey, OpaqueRows, RowsHash> rows_;
    Cover cover_;
};

} // namespace engine::softblit
