/*
 * Turns dated play counts into a fixed window of values and rasterises them into a pixel buffer.
 * ChartValuesOf fills the window and DrawChart scales it to picture coordinates, where y grows
 * upwards. The Bezier points must be complete before any painting, since both the fill, through
 * CurveAt, and the line read them. Painting then goes from background to fill, line and dots, each
 * overwriting what lies beneath.
 */
#include "leagues/ChartDrawing.h"

#include <algorithm>
#include <cmath>

#include "cloud/profile/DailyPlayDays.h"
#include "core/log/Log.h"

namespace leagues {
namespace {

// Share of a day's width between a node and its control points. Above 1 the curve would run
// backwards in x within a segment, and the bisection in CurveAt relies on it not doing so.
constexpr float kControl = 0.7f;

// The four weights sum to 1; t = 0 gives exactly `a` and t = 1 exactly `d`, so neighbouring
// segments meet at their shared node.
engine::Vector2 Bezier(engine::Vector2 a, engine::Vector2 b, engine::Vector2 c, engine::Vector2 d, float t) {
    const float u = 1 - t;
    const float w0 = u * u * u, w1 = 3 * u * u * t, w2 = 3 * u * t * t, w3 = t * t * t;
    return {w0 * a.x + w1 * b.x + w2 * c.x + w3 * d.x, w0 * a.y + w1 * b.y + w2 * c.y + w3 * d.y};
}

// The curve's height at `x`: the segment's parameter found by bisection (x grows along a segment).
float CurveAt(const ChartPicture& chart, float x) {
    const int last = ChartDays - 1;
    // With a width of 1400 a day spans 100 pixels, so x = 250 falls in segment 2, whose points are
    // 6 to 9. The clamp keeps an x at the right edge in the last segment instead of reading past
    // the points.
    const int segment = std::clamp(static_cast<int>(x / chart.intervalX), 0, last - 1);
    const auto& p = chart.linePoints;
    const auto a = p[static_cast<std::size_t>(segment * 3)], b = p[static_cast<std::size_t>(segment * 3 + 1)],
               c = p[static_cast<std::size_t>(segment * 3 + 2)], d = p[static_cast<std::size_t>(segment * 3 + 3)];
    float lo = 0, hi = 1;
    // Twenty halvings narrow the parameter to about a millionth of the segment, far below a pixel
    // at ordinary sizes.
    for (int i = 0; i < 20; ++i) {
        const float mid = (lo + hi) / 2;
        (Bezier(a, b, c, d, mid).x < x ? lo : hi) = mid;
    }
    return Bezier(a, b, c, d, (lo + hi) / 2).y;
}

// Paints the pixels whose distance from the centre is at most the radius. Limiting the loops to
// the picture lets discs at edge nodes be cut off instead of writing outside the buffer.
void Disc(ChartPicture& chart, engine::Vector2 centre, float radius, engine::Color32 colour) {
    const int x0 = static_cast<int>(std::floor(centre.x - radius)), x1 = static_cast<int>(std::ceil(centre.x + radius));
    const int y0 = static_cast<int>(std::floor(centre.y - radius)), y1 = static_cast<int>(std::ceil(centre.y + radius));
    for (int y = std::max(0, y0); y <= std::min(chart.height - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(chart.width - 1, x1); ++x) {
            const float dx = static_cast<float>(x) - centre.x, dy = static_cast<float>(y) - centre.y;
            if (dx * dx + dy * dy <= radius * radius)
                chart.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(chart.width) +
                             static_cast<std::size_t>(x)] = colour;
        }
}

} // namespace

ChartValues ChartValuesOf(const cloud::DocumentMap<std::int32_t>& data, std::chrono::sys_days today) {
    ChartValues values{};
    for (const auto& [key, count] : data) {
        const auto day = cloud::DailyPlayDays::ParseDayKey(key);
        if (!day) {
            core::Log::Error("Chart Generator: a day key is not a date");
            continue;
        }
        // Today has distance 0 and lands in slot 14; fourteen days ago lands in slot 0. Future
        // days are negative and are skipped like those of 15 days or more, while days without an
        // entry stay 0.
        const auto distance = (today - *day).count();
        if (distance < 0 || distance > ChartDays - 1) continue;
        values[static_cast<std::size_t>(ChartDays - 1 - distance)] = count;
    }
    return values;
}

ChartPicture DrawChart(const ChartValues& values, int width, int height, const ChartColors& colors,
                       std::int32_t rangeFactorY) {
    ChartPicture chart;
    // At least one pixel each way keeps the buffer non-empty and the intervals above zero.
    chart.width = std::max(width, 1);
    chart.height = std::max(height, 1);
    chart.maxYValue = *std::max_element(values.begin(), values.end());
    // On a tie max_element returns the first, so this is the oldest day with the maximum.
    chart.firstMaxIndex = static_cast<int>(std::max_element(values.begin(), values.end()) - values.begin());
    // Integer division, then one step more, leaves room above the peak: with a step of 20, a
    // maximum of 37 gives 40, but 20 also gives 40 and 0 gives 20. The step is a divisor and must
    // not be zero.
    chart.topYVal = (std::max(chart.maxYValue, 0) / rangeFactorY + 1) * rangeFactorY;
    // Pixels per game: a height of 200 with a top of 40 gives 5, which puts a count of 37 at y =
    // 185.
    chart.intervalY = static_cast<float>(chart.height) / static_cast<float>(chart.topYVal);
    chart.intervalX = static_cast<float>(chart.width) / static_cast<float>(ChartDays - 1);
    for (int i = 0; i < ChartDays; ++i) {
        const engine::Vector2 node{chart.intervalX * static_cast<float>(i),
                                   chart.intervalY * static_cast<float>(values[static_cast<std::size_t>(i)])};
        // The first node has no left control and the last no right one, so node i sits at index 3
        // * i, the layout CurveAt and the line loop count on. Controls share their node's y, which
        // makes the curve flat there.
        if (i > 0) chart.linePoints.push_back({node.x - kControl * chart.intervalX, node.y});
        chart.linePoints.push_back(node);
        if (i < ChartDays - 1) chart.linePoints.push_back({node.x + kControl * chart.intervalX, node.y});
        chart.dotPoints.push_back(node);
    }
    const auto above = engine::Color32::From(colors.top), under = engine::Color32::From(colors.bottom);
    chart.pixels.assign(static_cast<std::size_t>(chart.width) * static_cast<std::size_t>(chart.height), above);
    for (int x = 0; x < chart.width; ++x) {
        // Each column is filled from row 0 up to the rounded curve height; a height below zero
        // leaves the column in the upper colour.
        const int h = static_cast<int>(std::nearbyint(CurveAt(chart, static_cast<float>(x))));
        for (int y = 0; y <= std::min(h, chart.height - 1); ++y)
            chart.pixels[static_cast<std::size_t>(y) * static_cast<std::size_t>(chart.width) +
                         static_cast<std::size_t>(x)] = under;
    }
    const auto line = engine::Color32::From(colors.line);
    // The line is a chain of overlapping discs, 49 samples per segment with both ends included, so
    // a shared node is stamped twice without harm.
    for (int s = 0; s < ChartDays - 1; ++s)
        for (int k = 0; k <= 48; ++k) {
            const auto& p = chart.linePoints;
            const auto point = Bezier(p[static_cast<std::size_t>(s * 3)], p[static_cast<std::size_t>(s * 3 + 1)],
                                      p[static_cast<std::size_t>(s * 3 + 2)], p[static_cast<std::size_t>(s * 3 + 3)],
                                      static_cast<float>(k) / 48.0f);
            Disc(chart, point, 3.0f, line);
        }
    const auto dot = engine::Color32::From(colors.dot);
    // Dots come last and are three times as wide as the line, so they cover it at the nodes.
    for (const auto& node : chart.dotPoints)
        Disc(chart, node, 9.0f, dot);
    return chart;
}

} // namespace leagues
