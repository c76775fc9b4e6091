#pragma once
// How a text is laid out in a box: broken into lines at spaces (a line
// feed always breaks), and made smaller a tenth at a time until its lines
// fit. Our renderer draws texts so, and the drawings we write size a
// pasted block's texts so, that readers which keep a text's size and only
// wrap it show it inside its cell as we do.

#include <string>
#include <vector>

#include <cairo.h>

#include "text/glyph_advances.h"

namespace cabledraw::text {

// How far `text` advances in the context's current face and size.
double advance(cairo_t* cairo, const std::string& text);

struct FittedText {
    double size = 0;  // in the units of the cairo context's user space
    std::vector<std::string> lines;
};

// How tall a text's lines are, as multiples of its size: each line but the
// last `spacing` apart, the last `last` high (its glyphs alone).
struct LineHeights {
    double spacing = 1;
    double last = 1;
};

// `text` at `size` or smaller in the context's current face, within
// `width` × `height`; never below `smallest`, where it is left even if it
// does not fit. Leaves the context's font size at the size found.
FittedText fitText(cairo_t* cairo, const std::string& text, double size, double width, double height,
                   const LineHeights& lines, double smallest);

// Measuring for files we write, in points, with metrics as they are in the
// face itself (not rounded to any screen's pixels).
class TextFitter {
public:
    TextFitter();
    ~TextFitter();
    TextFitter(const TextFitter&) = delete;
    TextFitter& operator=(const TextFitter&) = delete;

    // The size at which `text` in `face` (a name fontconfig resolves) fits
    // `width` × `height` points, its lines spaced as the face says (its line
    // gap counted) and the last as tall as the face's glyphs: `points` when
    // it fits at that size, or when it is no number.
    double fittedPoints(const std::string& face, const std::string& text, double points, double width, double height);

private:
    cairo_surface_t* surface_;
    cairo_t* cairo_;
    // A journal's texts are few characters in one face and a few sizes:
    // each character is measured once at each size, not each text.
    GlyphAdvances advances_;
};

}  // namespace cabledraw::text
