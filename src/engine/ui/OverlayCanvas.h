#pragma once
// A service's own screen-space canvas, made on first use: a root object with a Canvas at the given
// sorting order and a CanvasScaler. A canvas handed in replaces it; one that was destroyed (its scene
// went) is made again on the next use.
#include <string>
#include <utility>

#include "engine/scene/ObjectRef.h"

namespace engine {

class Canvas;

class OverlayCanvas {
public:
    OverlayCanvas(std::string name, int sortingOrder) : name_(std::move(name)), sortingOrder_(sortingOrder) {}

    void Set(Canvas* canvas);
    Canvas& Get();
    // The canvas in use, or null while none was handed in or made.
    Canvas* Peek() const { return canvas_.Get(); }

private:
    std::string name_;
    int sortingOrder_;
    ObjectRef<Canvas> canvas_;
};

} // namespace engine
