#pragma once
// Charts of the designers' reports (sim --report, sweep --report): panels stacked over one shared
// axis of levels, each with its own value axis, labelled ticks, lines or bars and a legend; some
// levels marked (the boss levels) by a shaded band. Drawn with the game's renderer and font into
// an offscreen image and written as a PNG.
#include <string>
#include <vector>

#include "engine/Math.h"

namespace app {

struct ChartSeries {
    enum class Style { Line, Bars };
    std::string name;
    engine::Color color;
    Style style = Style::Line;
    /// One value per level of the chart's axis; NaN leaves a gap (a level not played).
    std::vector<double> values;
};

struct ChartPanel {
    std::string title;
    /// The value axis runs from yMin to yMax; yMax at or below yMin means "from the data".
    double yMin = 0, yMax = 0;
    /// Appended to the value ticks ("%", " s").
    std::string unit;
    std::vector<ChartSeries> series;
};

struct Chart {
    std::string title;
    std::string subtitle;
    /// The levels along the horizontal axis, in order.
    std::vector<int> levels;
    /// Levels shaded across every panel, named in the legend by `markedName`.
    std::vector<int> marked;
    std::string markedName;
    std::vector<ChartPanel> panels;
};

/// Writes the chart as a PNG of the given width (the height follows from the panels); false
/// with the reason in `error` when it cannot be drawn or written.
bool WriteChartPng(const Chart& chart, const std::string& path, int width, std::string& error);

}  // namespace app
