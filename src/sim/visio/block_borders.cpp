#include "sim/visio/block_borders.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <utility>

namespace cabledraw::sim::visio {

namespace {

constexpr double kJoin = 1e-6;  // inches

// Lines by their place across (a y for horizontal ones), each a list of
// spans along.
template <class Order>
using Lines = std::map<long long, std::vector<std::pair<double, double>>, Order>;

long long key(double across) { return std::llround(across / kJoin); }

template <class Order>
void addLines(GeometrySection& section, Lines<Order>& lines, bool horizontal) {
    for (auto& [place, spans] : lines) {
        std::sort(spans.begin(), spans.end());
        const double across = static_cast<double>(place) * kJoin;
        auto emit = [&](double from, double to) {
            if (horizontal) {
                section.rows.push_back({"MoveTo", from, across});
                section.rows.push_back({"LineTo", to, across});
            } else {
                section.rows.push_back({"MoveTo", across, from});
                section.rows.push_back({"LineTo", across, to});
            }
        };
        double from = spans.front().first, to = spans.front().second;
        for (const auto& [start, end] : spans) {
            if (start > to + kJoin) {
                emit(from, to);
                from = start;
            }
            to = std::max(to, end);
        }
        emit(from, to);
    }
}

}  // namespace

GeometrySection blockBorders(const std::vector<CellRect>& cells) {
    Lines<std::greater<>> horizontal;  // top down, as the block reads
    Lines<std::less<>> vertical;
    for (const auto& cell : cells) {
        const double right = cell.left + cell.width, top = cell.bottom + cell.height;
        for (double y : {cell.bottom, top}) horizontal[key(y)].emplace_back(cell.left, right);
        for (double x : {cell.left, right}) vertical[key(x)].emplace_back(cell.bottom, top);
    }
    GeometrySection section;
    section.noFill = true;
    addLines(section, horizontal, true);
    addLines(section, vertical, false);
    return section;
}

}  // namespace cabledraw::sim::visio
