#pragma once
// The daily play chart's picture: fifteen days of games, fourteen days ago at the left and today at
// the right, as a smooth curve (cubic segments flat at every node, control points 0.7 of a day to
// either side) over a scale whose top is the next multiple of the step above the maximum; the area
// under the curve in one colour, above it in another, the line and a dot on every node drawn over.
#include <array>
#include <chrono>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cloud/profile/DocumentValues.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace leagues {

constexpr int ChartDays = 15;
using ChartValues = std::array<std::int32_t, ChartDays>;

// The counts of `data` ("MM/dd/yyyy" -> games) for the fifteen days up to `today`, oldest first;
// other days and keys that are not days are left out (the latter logged).
ChartValues ChartValuesOf(const cloud::DocumentMap<std::int32_t>& data, std::chrono::sys_days today);

struct ChartColors {
    engine::Color top, bottom, line, dot;
};

struct ChartPicture {
    int width = 0, height = 0;
    std::int32_t maxYValue = 0;
    std::int32_t topYVal = 0;
    float intervalX = 0, intervalY = 0;
    int firstMaxIndex = 0;
    std::vector<engine::Vector2> linePoints; // node, control, control, node, ... (43 for 15 nodes)
    std::vector<engine::Vector2> dotPoints;
    std::vector<engine::Color32> pixels; // row 0 at the bottom
};

ChartPicture DrawChart(const ChartValues& values, int width, int height, const ChartColors& colors,
                       std::int32_t rangeFactorY = 20);

} // namespace leagues
