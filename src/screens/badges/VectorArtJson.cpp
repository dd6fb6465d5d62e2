/*
 * Turns a JSON list of shape objects into engine vector shapes, keeping the list's order.
 * ReadVectorShapes hands each object to Outlines, which chooses a builder by kind and reads the
 * measures through Number. Trouble inside a shape travels as an exception and is caught per entry,
 * so a bad entry costs only itself.
 */
#include "screens/badges/VectorArtJson.h"

#include <fmt/format.h>

#include "core/log/Log.h"
#include "foundation/utils/ColorHelpers.h"

namespace screens {

namespace {
using engine::Vector2;
using engine::VectorPicture;

// A value of the wrong type counts as absent: "r": "0.3" written as text silently gives the
// fallback, without a log line.
float Number(const core::Json& shape, const char* name, float fallback) {
    const auto it = shape.find(name);
    return it != shape.end() && it->is_number() ? it->get<float>() : fallback;
}

std::vector<std::vector<Vector2>> Outlines(const core::Json& shape, const std::string& kind) {
    const Vector2 centre{Number(shape, "cx", 0.5f), Number(shape, "cy", 0.5f)};
    const float rotation = Number(shape, "rotation", 0);
    if (kind == "circle") {
        const float r = Number(shape, "r", 0.5f);
        return {VectorPicture::Ellipse(centre, r, r)};
    }
    if (kind == "ellipse")
        return {VectorPicture::Ellipse(centre, Number(shape, "rx", 0.5f), Number(shape, "ry", 0.5f), rotation)};
    // Two outlines around one centre; the default r 0.5 and width 0.05 put the inner one at 0.45.
    // A width above r is held at an inner radius of 0 rather than going negative.
    if (kind == "ring") {
        const float r = Number(shape, "r", 0.5f);
        const float inner = std::max(0.0f, r - Number(shape, "width", 0.05f));
        return {VectorPicture::Ellipse(centre, r, r), VectorPicture::Ellipse(centre, inner, inner)};
    }
    // Point and side counts are read as floats and cut, not rounded: 5.9 gives 5.
    if (kind == "star")
        return {VectorPicture::Star(centre, static_cast<int>(Number(shape, "points", 5)), Number(shape, "outer", 0.5f),
                                    Number(shape, "inner", 0.25f), rotation)};
    if (kind == "polygon")
        return {VectorPicture::RegularPolygon(centre, static_cast<int>(Number(shape, "sides", 6)),
                                              Number(shape, "r", 0.5f), rotation)};
    if (kind == "path") {
        std::vector<Vector2> points;
        const auto it = shape.find("points");
        // Unlike the other kinds, a path has no default measures, so a missing or malformed list
        // throws.
        if (it == shape.end() || !it->is_array()) throw std::invalid_argument("a path needs its points");
        for (const auto& point : *it) {
            if (!point.is_array() || point.size() != 2 || !point[0].is_number() || !point[1].is_number())
                throw std::invalid_argument("a path point is not [x, y]");
            points.push_back({point[0].get<float>(), point[1].get<float>()});
        }
        if (points.size() < 3) throw std::invalid_argument("a path needs three points or more");
        return {points};
    }
    throw std::invalid_argument("unknown shape '" + kind + "'");
}
} // namespace

std::vector<engine::VectorShape> ReadVectorShapes(const core::Json& list, const std::string& context) {
    std::vector<engine::VectorShape> shapes;
    if (!list.is_array()) {
        core::Log::Warning(context + ": the shapes are not a list; nothing is drawn");
        return shapes;
    }
    // The index in the log is the position in the JSON list. With entry 1 unreadable, entries 0
    // and 2 become 0 and 1 of the result.
    for (std::size_t i = 0; i < list.size(); ++i) {
        const auto& shape = list[i];
        try {
            if (!shape.is_object()) throw std::invalid_argument("not an object");
            const auto kind = shape.find("shape");
            if (kind == shape.end() || !kind->is_string()) throw std::invalid_argument("no \"shape\" kind");
            engine::VectorShape drawn;
            drawn.outlines = Outlines(shape, kind->get<std::string>());
            // Without a "color" key the shape keeps the default of VectorShape.
            const auto color = shape.find("color");
            if (color != shape.end()) {
                if (!color->is_string()) throw std::invalid_argument("the colour is not text");
                drawn.color = foundation::HexToColor(color->get<std::string>());
            }
            // Reached only once outlines and colour are both read, so no half-read shape gets into
            // the result.
            shapes.push_back(std::move(drawn));
        } catch (const std::exception& e) {
            core::Log::Warning(fmt::format("{}[{}]: {}; the shape is left out", context, i, e.what()));
        }
    }
    return shapes;
}

} // namespace screens
