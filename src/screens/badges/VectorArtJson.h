#pragma once
// Vector art as the content files write it: a list of shapes, each an object with a "shape" kind, its
// measures (fractions of the picture, y up, centre "cx"/"cy" 0.5 by default, angles in degrees) and a
// "color" ("#RRGGBB" or "#RRGGBBAA"):
//   circle  r                          ellipse  rx, ry, rotation
//   ring    r, width                   star     points, outer, inner, rotation
//   polygon sides, r, rotation         path     points: [[x, y], ...]
// A shape that cannot be read is left out with a log line naming it.
#include <string>
#include <vector>

#include "core/json/Json.h"
#include "engine/assets/VectorPicture.h"

namespace screens {

std::vector<engine::VectorShape> ReadVectorShapes(const core::Json& list, const std::string& context);

} // namespace screens
