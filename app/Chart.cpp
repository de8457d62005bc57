/*
 * Draws a chart into an offscreen image and saves it as a PNG. WriteChartPng sets up the engine
 * and a target whose height is computed from the panels, then ChartDrawer lays out the title, the
 * legends and the panels from top to bottom. It draws through Painter, which alone converts
 * top-down picture coordinates to the target's bottom-up ones. Later strokes cover earlier ones,
 * so within a panel the order is shaded bands, grid, series, axes.
 */
#include "app/Chart.h"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>

#include "engine/Engine.h"
#include "engine/render/RenderSystem.h"

namespace app {
namespace {

using engine::Color;
using engine::Rect;

const Color kBackground = Color::Hex("#ffffff");
const Color kInk = Color::Hex("#222222");
const Color kMuted = Color::Hex("#666666");
const Color kGrid = Color::Hex("#e2e2e2");
const Color kAxis = Color::Hex("#888888");
const Color kMarkedBand = Color::Hex("#fbe3c8");

// All in pixels. Each panel takes 40 + 230 + 34 + 22 = 326 from top to top, so four panels make a
// picture 84 + 4 * 326 + 24 = 1412 high.
constexpr int kLeft = 96, kRight = 36, kTitleHeight = 84, kPanelHeight = 230, kPanelHeader = 40,
              kTickRow = 34, kPanelGap = 22, kBottom = 24;
constexpr int kTitleSize = 26, kSubtitleSize = 16, kPanelTitleSize = 18, kTickSize = 14, kLegendSize = 15;

enum class Align { Left, Center, Right };

/// Draws on the target in picture pixels from the top left (the target counts from the bottom).
class Painter {
public:
    explicit Painter(engine::RenderTarget& target) : _target(target) {}

    void Fill(float x, float top, float width, float height, Color c) {
        // The rectangle is given by its lower edge, hence the height is taken off too: in a
        // picture 1000 high, a box 50 high at top 100 starts at 850.
        _target.FillRect({x, Height() - top - height, width, height}, c);
    }

    /// A straight stroke `thickness` pixels wide.
    void Line(float x1, float y1, float x2, float y2, float thickness, Color c) {
        const float dx = x2 - x1, dy = y2 - y1, length = std::hypot(dx, dy);
        // Two equal points have no direction, and the normal below would divide by zero.
        if (length <= 0) return;
        const float nx = -dy / length * thickness / 2, ny = dx / length * thickness / 2;
        const float h = Height();
        engine::Vertex v[4] = {{{x1 + nx, h - (y1 + ny)}, c, {}},
                               {{x2 + nx, h - (y2 + ny)}, c, {}},
                               {{x2 - nx, h - (y2 - ny)}, c, {}},
                               {{x1 - nx, h - (y1 - ny)}, c, {}}};
        // Two triangles sharing the diagonal from corner 0 to corner 2 fill the stroke.
        const int indices[6] = {0, 1, 2, 0, 2, 3};
        _target.DrawTriangles(engine::TextureId{}, v, 4, indices, 6);
    }

    float TextWidth(const std::string& text, int size, bool bold = false) const {
        return _target.fonts().Measure(text, size, bold);
    }

    /// One line of text whose top sits at `top`, placed by `align` around x.
    void Text(const std::string& text, float x, float top, int size, Color c, Align align = Align::Left,
              bool bold = false) {
        int width = 0, height = 0;
        engine::TextureId id = _target.CreateTextTexture(text, size, bold, 0, width, height);
        // Without a valid texture there is nothing to draw or release, and the label is left out.
        if (!_target.IsValid(id)) return;
        float left = x;
        if (align == Align::Center) left -= static_cast<float>(width) / 2;
        if (align == Align::Right) left -= static_cast<float>(width);
        engine::Quad quad;
        // Rounding puts the text on whole pixels, since centring an odd width would otherwise
        // place it half a pixel off.
        quad.rect = {std::round(left), Height() - std::round(top) - static_cast<float>(height), static_cast<float>(width),
                     static_cast<float>(height)};
        quad.center = quad.rect.center();
        _target.DrawTexture(id, quad, c);
        // Each call makes its own texture, so it has to be given back here or every label would
        // leave one behind.
        _target.ReleaseTexture(id);
    }

private:
    float Height() const { return static_cast<float>(_target.height()); }

    engine::RenderTarget& _target;
};

/// A round step between ticks giving about five of them over the range.
double TickStep(double range) {
    // The range must be above zero for the logarithm; ValueRange sees to that. A range of 100
    // gives raw 20 and magnitude 10, so the step is 2 * 10 = 20.
    const double raw = range / 5;
    const double magnitude = std::pow(10, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 2.5, 5.0})
        if (raw <= m * magnitude) return m * magnitude;
    // Reached when raw is more than five magnitudes: a range of 3 gives raw 0.6 and magnitude 0.1,
    // so the step is 1.
    return 10 * magnitude;
}

std::string TickText(double value, double step, const std::string& unit) {
    // The count of decimals follows the step's size: 0.2 gives one, 0.02 gives two.
    const int decimals = step >= 1 ? 0 : static_cast<int>(std::ceil(-std::log10(step)));
    return fmt::format("{:.{}f}{}", value, decimals, unit);
}

/// The value axis of a panel: its given range, else from zero (or the data's least) to its most.
std::pair<double, double> ValueRange(const ChartPanel& panel) {
    if (panel.yMax > panel.yMin) return {panel.yMin, panel.yMax};
    // Both ends start at zero, so an axis taken from the data always includes it, and NaN gaps are
    // skipped below so that they cannot disturb the range.
    double low = 0, high = 0;
    for (const auto& s : panel.series)
        for (double v : s.values)
            if (!std::isnan(v)) low = std::min(low, v), high = std::max(high, v);
    // With no data, or nothing but zeros, the axis runs from 0 to 1, which keeps later divisions
    // by high - low valid.
    if (high <= low) high = low + 1;
    const double step = TickStep(high - low);
    // The ends move outwards to whole steps so that ticks fall on both. A most of 430 has step
    // 100, and the axis ends at 500.
    return {std::floor(low / step) * step, std::ceil(high / step) * step};
}

class ChartDrawer {
public:
    ChartDrawer(const Chart& chart, Painter& paint, int width) : _chart(chart), _paint(paint), _width(width) {
        // The width of one level's slot. A picture 1332 wide with 20 levels gives 1200 / 20 = 60;
        // the floor of 1 avoids dividing by zero for a chart without levels.
        _step = static_cast<float>(width - kLeft - kRight) / static_cast<float>(std::max<size_t>(1, chart.levels.size()));
    }

    void Draw() {
        _paint.Text(_chart.title, kLeft, 18, kTitleSize, kInk, Align::Left, true);
        _paint.Text(_chart.subtitle, kLeft, 54, kSubtitleSize, kMuted);
        if (!_chart.marked.empty() && !_chart.markedName.empty()) {
            const float textWidth = _paint.TextWidth(_chart.markedName, kLegendSize);
            // The text is measured first so that it ends at the right margin. The swatch starts 30
            // to its left and is 22 wide, which leaves a gap of 8.
            const float x = static_cast<float>(_width - kRight) - textWidth;
            _paint.Fill(x - 30, 54, 22, 18, kMarkedBand);
            _paint.Text(_chart.markedName, x, 54, kLegendSize, kInk);
        }
        float top = kTitleHeight;
        for (const ChartPanel& panel : _chart.panels) {
            DrawPanel(panel, top);
            top += kPanelHeader + kPanelHeight + kTickRow + kPanelGap;
        }
    }

    // Static because the picture's height is needed before there is a target to draw on. The sum
    // per panel must match the advance in Draw, or the last panels would be cut off or leave empty
    // space.
    static int Height(const Chart& chart) {
        return kTitleHeight + static_cast<int>(chart.panels.size()) * (kPanelHeader + kPanelHeight + kTickRow + kPanelGap) +
               kBottom;
    }

private:
    // The centre of the level's slot: with a step of 60 the first level sits at 96 + 30 = 126.
    float LevelX(size_t index) const { return kLeft + (static_cast<float>(index) + 0.5f) * _step; }

    void DrawPanel(const ChartPanel& panel, float top) {
        _paint.Text(panel.title, kLeft, top + 8, kPanelTitleSize, kInk, Align::Left, true);
        DrawLegend(panel, top + 10);
        const float plotTop = top + kPanelHeader, plotBottom = plotTop + kPanelHeight;
        const float plotRight = static_cast<float>(_width - kRight);
        // The bands go first so that the grid and the series stay visible over them.
        for (size_t i = 0; i < _chart.levels.size(); ++i)
            if (std::find(_chart.marked.begin(), _chart.marked.end(), _chart.levels[i]) != _chart.marked.end())
                _paint.Fill(LevelX(i) - _step / 2, plotTop, _step, kPanelHeight, kMarkedBand);

        const auto [low, high] = ValueRange(panel);
        // Maps low to the plot's bottom and high to its top: on an axis from 0 to 100, the value
        // 25 lies 172.5 pixels below plotTop. The two ends are copied in by name because
        // structured bindings cannot be captured in every C++ standard.
        auto valueY = [&, low = low, high = high](double v) {
            return plotBottom - static_cast<float>((v - low) / (high - low)) * kPanelHeight;
        };
        const double step = TickStep(high - low);
        // Repeated adding gathers rounding errors, and the slack of a thousandth of a step keeps
        // the top tick from being lost to them.
        for (double v = low; v <= high + step / 1000; v += step) {
            const float y = valueY(v);
            _paint.Line(kLeft, y, plotRight, y, 1, kGrid);
            _paint.Text(TickText(v, step, panel.unit), kLeft - 10, y - 9, kTickSize, kMuted, Align::Right);
        }
        DrawSeries(panel, valueY);
        _paint.Line(kLeft, plotTop, kLeft, plotBottom, 1.5f, kAxis);
        _paint.Line(kLeft, plotBottom, plotRight, plotBottom, 1.5f, kAxis);
        DrawLevelTicks(plotBottom);
    }

    template <typename ValueY>
    void DrawSeries(const ChartPanel& panel, ValueY valueY) {
        // The bar series of a panel share 72% of the slot side by side. With a step of 60, two of
        // them get 21.6 pixels each; line series take no share.
        const int bars = static_cast<int>(std::count_if(panel.series.begin(), panel.series.end(), [](const auto& s) {
            return s.style == ChartSeries::Style::Bars;
        }));
        const float groupWidth = _step * 0.72f, barWidth = bars > 0 ? groupWidth / static_cast<float>(bars) : 0;
        int bar = 0;
        // Bars stand on zero, or on the axis's lower end when that is above zero. A negative value
        // hangs down from the same line, which is why the fill takes the smaller y and the
        // absolute height.
        const float zeroY = valueY(std::max(0.0, ValueRange(panel).first));
        for (const ChartSeries& s : panel.series) {
            if (s.style != ChartSeries::Style::Bars) continue;
            // Stopping at the shorter of the two lists allows a series with fewer values than the
            // chart has levels.
            for (size_t i = 0; i < s.values.size() && i < _chart.levels.size(); ++i) {
                if (std::isnan(s.values[i])) continue;
                const float y = valueY(s.values[i]);
                const float x = LevelX(i) - groupWidth / 2 + static_cast<float>(bar) * barWidth;
                // One pixel is given up as a gap between neighbours, but a bar never gets thinner
                // than one pixel, however many levels there are.
                _paint.Fill(x + 0.5f, std::min(y, zeroY), std::max(1.f, barWidth - 1), std::abs(zeroY - y), s.color);
            }
            ++bar;
        }
        // Lines of equal values would hide each other: the earlier ones are drawn wider, so they
        // show as edges round the later ones.
        const int lines = static_cast<int>(panel.series.size()) - bars;
        int line = 0;
        for (const ChartSeries& s : panel.series) {
            if (s.style != ChartSeries::Style::Line) continue;
            // With three lines the extra width is 5, 2.5 and 0, so the strokes are 7.5, 5 and 2.5
            // thick and the last one drawn is the thinnest. The counter moves on within this
            // expression.
            const float widen = 2.5f * static_cast<float>(lines - 1 - line++);
            const float thickness = 2.5f + widen, dot = std::clamp(_step * 0.3f, 4.f, 8.f) + widen;
            for (size_t i = 0; i < s.values.size() && i < _chart.levels.size(); ++i) {
                if (std::isnan(s.values[i])) continue;
                const float x = LevelX(i), y = valueY(s.values[i]);
                // No stroke is drawn towards a gap. The dot is drawn all the same, so a level
                // played between two gaps still shows.
                if (i + 1 < s.values.size() && !std::isnan(s.values[i + 1]))
                    _paint.Line(x, y, LevelX(i + 1), valueY(s.values[i + 1]), thickness, s.color);
                _paint.Fill(x - dot / 2, y - dot / 2, dot, dot, s.color);
            }
        }
    }

    /// Every level's number when they fit side by side, else every second, fifth, tenth...
    void DrawLevelTicks(float plotBottom) {
        if (_chart.levels.empty()) return;
        // The last level stands for the widest label, which relies on the levels being in
        // ascending order; 8 pixels keep neighbours apart.
        const float widest = _paint.TextWidth(std::to_string(_chart.levels.back()), kTickSize) + 8;
        int every = 1;
        // The first spacing wide enough wins: with labels of 25 and a step of 6, every fifth level
        // fits (30). If none is wide enough, 1000 remains.
        for (int candidate : {1, 2, 5, 10, 20, 50, 100, 200, 500, 1000}) {
            every = candidate;
            if (_step * static_cast<float>(candidate) >= widest) break;
        }
        _paint.Text("level", kLeft - 10, plotBottom + 8, kTickSize, kMuted, Align::Right);
        for (size_t i = 0; i < _chart.levels.size(); ++i) {
            const int level = _chart.levels[i];
            // Goes by the level's number and not its index, so the labels are round numbers. When
            // labels are thinned out the first level keeps its own, as in 1, 5, 10.
            if (level % every != 0 && !(every > 1 && i == 0)) continue;
            const float x = LevelX(i);
            _paint.Line(x, plotBottom, x, plotBottom + 5, 1, kAxis);
            const bool marked = std::find(_chart.marked.begin(), _chart.marked.end(), level) != _chart.marked.end();
            _paint.Text(std::to_string(level), x, plotBottom + 8, kTickSize, marked ? kInk : kMuted, Align::Center,
                        marked);
        }
    }

    /// The series' names with their colour, right-aligned on the panel's title row.
    void DrawLegend(const ChartPanel& panel, float top) {
        float x = static_cast<float>(_width - kRight);
        // Laid out from the right margin leftwards, so the series are walked backwards to read in
        // their own order from left to right. Each takes its text, 26 for the swatch and its gap,
        // and 22 before the next.
        for (auto s = panel.series.rbegin(); s != panel.series.rend(); ++s) {
            x -= _paint.TextWidth(s->name, kLegendSize);
            _paint.Text(s->name, x, top, kLegendSize, kInk);
            x -= 26;
            if (s->style == ChartSeries::Style::Bars)
                _paint.Fill(x, top + 2, 18, 16, s->color);
            else
                _paint.Line(x, top + 10, x + 18, top + 10, 3, s->color);
            x -= 22;
        }
    }

    // The chart and the painter are only referred to, so both must outlive the drawer.
    const Chart& _chart;
    Painter& _paint;
    int _width;
    float _step = 0;
};

}  // namespace

// The steps depend on each other: the target exists only after attaching, is checked before use,
// and is read back once all drawing is done. `error` is set only on failure.
bool WriteChartPng(const Chart& chart, const std::string& path, int width, std::string& error) {
    engine::Engine engine;
    auto& render = engine.System<engine::RenderSystem>();
    render.AttachOffscreen(width, ChartDrawer::Height(chart));
    engine::RenderTarget* target = render.target();
    if (!target) {
        error = "cannot create an offscreen image for the chart";
        return false;
    }
    // Checked before any drawing, so a chart without its labels is reported as a failure and no
    // file is written.
    if (!target->hasFont()) {
        error = "no font to label the chart with";
        return false;
    }
    target->Clear(kBackground);
    Painter paint(*target);
    ChartDrawer(chart, paint, width).Draw();
    if (!target->ReadPixels().WritePng(path)) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

}  // namespace app
