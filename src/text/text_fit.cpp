#include "text/text_fit.h"

#include <algorithm>
#include <cmath>
#include <string_view>

// Fontconfig, under cairo's text, keeps its caches until the process ends;
// under the leak sanitizer every run that measured or drew a text would
// fail. Defined here, where every text is measured, so that whatever
// measures or draws texts gets it.
// Quietly, so that the program's standard error stays its own.
extern "C" const char* __lsan_default_suppressions();
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
extern "C" const char* __lsan_default_options();
extern "C" const char* __lsan_default_options() { return "print_suppressions=0"; }

namespace cabledraw::text {

namespace {

// Past this a fitted text is left as it is rather than made unreadable.
constexpr double kSmallestPoints = 2;

// Greedy breaking at spaces, line feeds always breaking, each line as
// wide as `advance` says. Split by hand: a string stream set up its locale
// on every call, and a text being shrunk is broken again at each size.
template <class Advance>
std::vector<std::string> breakLines(const Advance& advance, const std::string& text, double width) {
    constexpr std::string_view kSpaces = " \t\n\v\f\r";
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t feed = std::min(text.find('\n', start), text.size());
        const std::string_view paragraph(text.data() + start, feed - start);
        start = feed + 1;
        std::string line;
        for (std::size_t first = paragraph.find_first_not_of(kSpaces); first != std::string_view::npos;
             first = paragraph.find_first_not_of(kSpaces, first)) {
            const std::size_t end = std::min(paragraph.find_first_of(kSpaces, first), paragraph.size());
            const std::string word(paragraph.substr(first, end - first));
            first = end;
            const std::string longer = line.empty() ? word : line + " " + word;
            if (!line.empty() && advance(longer) > width) {
                lines.push_back(line);
                line = word;
            } else {
                line = longer;
            }
        }
        lines.push_back(line);
    }
    return lines;
}

// The fitting itself, whatever measures: `sized` sets the size the
// advances that follow are at.
template <class Sized, class Advance>
FittedText fitIn(const Sized& sized, const Advance& advance, const std::string& text, double size, double width,
                 double height, const LineHeights& heights, double smallest) {
    FittedText fitted;
    for (fitted.size = size;; fitted.size *= 0.9) {
        sized(fitted.size);
        fitted.lines = breakLines(advance, text, width);
        double widest = 0;
        for (const auto& line : fitted.lines) widest = std::max(widest, advance(line));
        const double count = static_cast<double>(fitted.lines.size());
        const double tall = count > 0 ? ((count - 1) * heights.spacing + heights.last) * fitted.size : 0;
        if (fitted.size * 0.9 < smallest || (widest <= width && tall <= height)) return fitted;
    }
}

}  // namespace

double advance(cairo_t* cairo, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, text.c_str(), &extents);
    return extents.x_advance;
}

FittedText fitText(cairo_t* cairo, const std::string& text, double size, double width, double height,
                   const LineHeights& heights, double smallest) {
    return fitIn([cairo](double points) { cairo_set_font_size(cairo, points); },
                 [cairo](const std::string& line) { return advance(cairo, line); }, text, size, width, height, heights,
                 smallest);
}

TextFitter::TextFitter()
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cairo_(cairo_create(surface_)), advances_(cairo_) {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(cairo_, options);
    cairo_font_options_destroy(options);
}

TextFitter::~TextFitter() {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
}

double TextFitter::fittedPoints(const std::string& face, const std::string& text, double points, double width,
                                double height) {
    // A size that is no number would never shrink below the smallest.
    if (text.empty() || width <= 0 || height <= 0 || !std::isfinite(points)) return points;
    advances_.select(face, points);
    const cairo_font_extents_t extents = advances_.fontExtents();
    if (points <= 0) return points;
    const double glyphs = (extents.ascent + extents.descent) / points;
    const LineHeights heights{std::max(extents.height / points, glyphs), glyphs};
    return fitIn([&](double size) { advances_.select(face, size); },
                 [&](const std::string& line) { return advances_.advance(line); }, text, points, width, height,
                 heights, std::min(points, kSmallestPoints))
        .size;
}

}  // namespace cabledraw::text
