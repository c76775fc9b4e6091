#include "text/text_fit.h"

#include <algorithm>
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

// Small on purpose: the texts a journal repeats (pairs, lengths, headers) are
// few, while every row brings marks never seen again; a table grown to
// hold those makes each look-up slower, more so the longer the journal.
constexpr std::size_t kMostRemembered = 8192;

// Greedy breaking at spaces, line feeds always breaking. Split by hand: a
// string stream set up its locale on every call, and a text being shrunk is
// broken again at each size.
std::vector<std::string> breakLines(cairo_t* cairo, const std::string& text, double width) {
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
            if (!line.empty() && advance(cairo, longer) > width) {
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

}  // namespace

double advance(cairo_t* cairo, const std::string& text) {
    cairo_text_extents_t extents;
    cairo_text_extents(cairo, text.c_str(), &extents);
    return extents.x_advance;
}

FittedText fitText(cairo_t* cairo, const std::string& text, double size, double width, double height,
                   const LineHeights& heights, double smallest) {
    FittedText fitted;
    for (fitted.size = size;; fitted.size *= 0.9) {
        cairo_set_font_size(cairo, fitted.size);
        fitted.lines = breakLines(cairo, text, width);
        double widest = 0;
        for (const auto& line : fitted.lines) widest = std::max(widest, advance(cairo, line));
        const double count = static_cast<double>(fitted.lines.size());
        const double tall = count > 0 ? ((count - 1) * heights.spacing + heights.last) * fitted.size : 0;
        if (fitted.size * 0.9 < smallest || (widest <= width && tall <= height)) return fitted;
    }
}

TextFitter::TextFitter()
    : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cairo_(cairo_create(surface_)) {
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
    if (text.empty() || width <= 0 || height <= 0) return points;
    std::string key = face;
    key += '\0';
    key += text;
    for (const double number : {points, width, height})
        key.append(reinterpret_cast<const char*>(&number), sizeof number);
    if (const auto known = fitted_.find(key); known != fitted_.end()) return known->second;
    // Bounded: a drawing of many different texts measures them again.
    if (fitted_.size() >= kMostRemembered) fitted_.clear();
    const double fitted = measuredPoints(face, text, points, width, height);
    fitted_.emplace(std::move(key), fitted);
    return fitted;
}

double TextFitter::measuredPoints(const std::string& face, const std::string& text, double points, double width,
                                  double height) {
    cairo_select_font_face(cairo_, face.c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cairo_, points);
    cairo_font_extents_t extents;
    cairo_font_extents(cairo_, &extents);
    if (points <= 0) return points;
    const double glyphs = (extents.ascent + extents.descent) / points;
    const LineHeights heights{std::max(extents.height / points, glyphs), glyphs};
    return fitText(cairo_, text, points, width, height, heights, std::min(points, kSmallestPoints)).size;
}

}  // namespace cabledraw::text
