#include "render/geometry_path.h"

#include <cmath>
#include <numbers>
#include <optional>

namespace cabledraw::render {

namespace {

constexpr int kChordsPerArc = 32;
constexpr double kTurn = 2 * std::numbers::pi;

// The circle through three points; nullopt when they lie on one line.
std::optional<std::pair<Point, double>> circleThrough(Point a, Point b, Point c) {
    const double d = 2 * (a.x * (b.y - c.y) + b.x * (c.y - a.y) + c.x * (a.y - b.y));
    if (std::fabs(d) < 1e-12) return std::nullopt;
    const double a2 = a.x * a.x + a.y * a.y, b2 = b.x * b.x + b.y * b.y, c2 = c.x * c.x + c.y * c.y;
    const Point centre{(a2 * (b.y - c.y) + b2 * (c.y - a.y) + c2 * (a.y - b.y)) / d,
                       (a2 * (c.x - b.x) + b2 * (a.x - c.x) + c2 * (b.x - a.x)) / d};
    return std::pair{centre, std::hypot(a.x - centre.x, a.y - centre.y)};
}

double turnFrom(double from, double to) {
    double t = std::fmod(to - from, kTurn);
    return t < 0 ? t + kTurn : t;
}

// The arc from `start` through `through` to `end`, after `start`.
void arcThrough(Polyline& line, Point start, Point through, Point end) {
    const auto circle = circleThrough(start, through, end);
    if (!circle) {
        line.push_back(end);
        return;
    }
    const Point centre = circle->first;
    const double radius = circle->second;
    auto angle = [&](Point p) { return std::atan2(p.y - centre.y, p.x - centre.x); };
    const double a0 = angle(start);
    double sweep = turnFrom(a0, angle(end));
    // Anticlockwise unless the point it passes through lies the other way.
    if (turnFrom(a0, angle(through)) > sweep) sweep -= kTurn;
    for (int i = 1; i <= kChordsPerArc; ++i) {
        const double a = a0 + sweep * i / kChordsPerArc;
        line.push_back(i == kChordsPerArc ? end : Point{centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
}

// Turned by -angle and squeezed by `ratio` along x: an ellipse whose major
// axis lies at `angle` becomes a circle.
Point toCircle(Point p, double angle, double ratio) {
    const double c = std::cos(angle), s = std::sin(angle);
    return {(c * p.x + s * p.y) / ratio, -s * p.x + c * p.y};
}
Point fromCircle(Point p, double angle, double ratio) {
    const double c = std::cos(angle), s = std::sin(angle);
    const double x = p.x * ratio;
    return {c * x - s * p.y, s * x + c * p.y};
}

void ellipticalArc(Polyline& line, Point start, Point through, Point end, double angle, double ratio) {
    if (!(std::fabs(ratio) > 1e-9)) {
        line.push_back(end);
        return;
    }
    Polyline round{toCircle(start, angle, ratio)};
    arcThrough(round, round.front(), toCircle(through, angle, ratio), toCircle(end, angle, ratio));
    for (size_t i = 1; i < round.size(); ++i) line.push_back(fromCircle(round[i], angle, ratio));
}

Polyline ellipse(Point centre, Point major, Point minor) {
    Polyline line;
    for (int i = 0; i <= kChordsPerArc; ++i) {
        const double t = kTurn * i / kChordsPerArc;
        line.push_back({centre.x + (major.x - centre.x) * std::cos(t) + (minor.x - centre.x) * std::sin(t),
                        centre.y + (major.y - centre.y) * std::cos(t) + (minor.y - centre.y) * std::sin(t)});
    }
    return line;
}

}  // namespace

SectionPath sectionPath(const sim::visio::GeometrySection& section, double width, double height) {
    SectionPath path;
    Point at;
    auto current = [&]() -> Polyline& {
        if (path.polylines.empty()) path.polylines.push_back({at});
        return path.polylines.back();
    };
    auto moveTo = [&](Point p) {
        at = p;
        path.polylines.push_back({p});
    };
    for (const auto& row : section.rows) {
        const Point end{row.x, row.y};
        if (row.type == "MoveTo") {
            moveTo(end);
        } else if (row.type == "RelMoveTo") {
            moveTo({row.x * width, row.y * height});
        } else if (row.type == "LineTo") {
            current().push_back(end);
            at = end;
        } else if (row.type == "RelLineTo") {
            at = {row.x * width, row.y * height};
            current().push_back(at);
        } else if (row.type == "ArcTo") {
            // A is the bow: how far the arc's middle lies from its chord, to
            // the right of the way from start to end when positive (the arc
            // then runs anticlockwise).
            const double dx = end.x - at.x, dy = end.y - at.y, chord = std::hypot(dx, dy);
            Polyline& line = current();
            if (chord < 1e-12 || std::fabs(row.a) < 1e-12) {
                line.push_back(end);
            } else {
                const Point middle{(at.x + end.x) / 2 + row.a * dy / chord, (at.y + end.y) / 2 - row.a * dx / chord};
                arcThrough(line, at, middle, end);
            }
            at = end;
        } else if (row.type == "EllipticalArcTo") {
            ellipticalArc(current(), at, {row.a, row.b}, end, row.c, row.d);
            at = end;
        } else if (row.type == "Ellipse") {
            path.polylines.push_back(ellipse(end, {row.a, row.b}, {row.c, row.d}));
        } else {
            path.unknownRows.push_back(row.type);
        }
    }
    return path;
}

}  // namespace cabledraw::render
