#include "render/canvas.h"

#include <cmath>
#include <vector>

#include "text/refused_characters.h"
#include "text/text_fit.h"

namespace cabledraw::render {

namespace {

constexpr double kPaddingMm = 0.6;
constexpr double kSmallestTextMm = 0.8;
constexpr double kLineSpacing = 1.15;
constexpr const char* kDefaultFace = "DejaVu Sans";

}  // namespace

Canvas::Canvas(cairo_t* cairo, double pageHeightMm) : cairo_(cairo), pageHeight_(pageHeightMm) {
    cairo_set_source_rgb(cairo_, 0, 0, 0);
    cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_SQUARE);
}

void Canvas::polyline(const Polyline& points, double weightMm) {
    if (points.size() < 2) return;
    cairo_set_line_width(cairo_, weightMm);
    cairo_move_to(cairo_, points.front().x, y(points.front().y));
    for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cairo_, points[i].x, y(points[i].y));
    cairo_stroke(cairo_);
}

void Canvas::rectangle(const Box& box, double weightMm) {
    cairo_set_line_width(cairo_, weightMm);
    cairo_rectangle(cairo_, box.left, y(box.top()), box.width, box.height);
    cairo_stroke(cairo_);
}

void Canvas::text(const Box& box, const std::string& given, const TextFont& font, Align align, bool upright) {
    if (given.empty()) return;
    // Fitted and drawn, in its face, as cairo takes them: one character it
    // refuses would leave this page's context, and every text after it,
    // drawing nothing.
    const std::string text = text::takenByCairo(given);
    cairo_save(cairo_);
    cairo_select_font_face(cairo_, font.face.empty() ? kDefaultFace : text::takenByCairo(font.face).c_str(),
                           CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_rectangle(cairo_, box.left, y(box.top()), box.width, box.height);
    cairo_clip(cairo_);
    if (upright) {
        cairo_translate(cairo_, box.left, y(box.bottom));
        cairo_rotate(cairo_, -M_PI / 2);
        textAtOrigin(box.height, box.width, text, font, align);
    } else {
        cairo_translate(cairo_, box.left, y(box.top()));
        textAtOrigin(box.width, box.height, text, font, align);
    }
    cairo_restore(cairo_);
}

void Canvas::textAtOrigin(double boxWidth, double boxHeight, const std::string& text, const TextFont& font,
                          Align align) {
    const double width = boxWidth - 2 * kPaddingMm;
    const double height = boxHeight - kPaddingMm;
    if (width <= 0 || height <= 0) return;

    const text::FittedText fitted =
        text::fitText(cairo_, text, font.sizeMm, width, height, {kLineSpacing, kLineSpacing}, kSmallestTextMm);
    const double sizeMm = fitted.size;
    const std::vector<std::string>& lines = fitted.lines;

    cairo_font_extents_t extents;
    cairo_font_extents(cairo_, &extents);
    const double lineHeight = sizeMm * kLineSpacing;
    const double blockHeight = lineHeight * static_cast<double>(lines.size());
    double baseline = (boxHeight - blockHeight) / 2 + (lineHeight + extents.ascent - extents.descent) / 2;
    for (const auto& line : lines) {
        const double lineWidth = text::advance(cairo_, line);
        double x = kPaddingMm;
        if (align == Align::Center) x = (boxWidth - lineWidth) / 2;
        if (align == Align::Right) x = boxWidth - kPaddingMm - lineWidth;
        cairo_move_to(cairo_, x, baseline);
        cairo_show_text(cairo_, line.c_str());
        baseline += lineHeight;
    }
}

}  // namespace cabledraw::render
