#pragma once
// One look of a tile per letter state: a board cell, a letter key or a target-row cell shows the image
// of the entry whose status is its own and hides the others.
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/ObjectRef.h"
#include "level/TileDefinition.h"

namespace board {

using level::TileStatus;

struct TileStatusDetails {
    TileStatus status = TileStatus::None;
    engine::ObjectRef<engine::GameObject> image;
};

// Shows exactly the images of the entries for `status`; returns the first such entry (null: none).
inline const TileStatusDetails* ShowStatusImage(const std::vector<TileStatusDetails>& details,
                                                TileStatus status) {
    const TileStatusDetails* shown = nullptr;
    for (const auto& d : details) {
        const bool match = d.status == status;
        if (auto* image = d.image.Get()) image->SetActive(match);
        if (match && !shown) shown = &d;
    }
    return shown;
}

} // namespace board
