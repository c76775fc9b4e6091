#pragma once
// Drawing on one page in millimetres, y up from the page's lower left
// corner, over a cairo context whose user unit is set to the millimetre.

#include <string>

#include <cairo.h>

#include "render/geometry_path.h"
#include "sim/visio/block_layout.h"

namespace cabledraw::render {

using sim::visio::Box;

enum class Align { Left, Center, Right };

// A text's face, by a name fontconfig resolves (a face the machine lacks
// becomes the one it has for it: Carlito for Calibri), and its size.
struct TextFont {
    std::string face;  // empty: the drawing's own sans face
    double sizeMm = 0;
};

class Canvas {
public:
    // `cairo` must already be scaled so that one user unit is 1 mm.
    Canvas(cairo_t* cairo, double pageHeightMm);

    // Points in millimetres on the page.
    void polyline(const Polyline& points, double weightMm);
    void rectangle(const Box& box, double weightMm);
    // `text` in `box`, vertically centred, broken into lines at spaces and
    // line feeds when it is wider than the box, and made smaller until it
    // fits; nothing is drawn outside the box. `upright` turns the text a
    // quarter to the left, to read from the bottom up.
    void text(const Box& box, const std::string& text, const TextFont& font, Align align, bool upright = false);

private:
    double y(double upY) const { return pageHeight_ - upY; }
    // Lays out `text` in a box of `width` × `height` whose top left corner
    // is the current origin.
    void textAtOrigin(double width, double height, const std::string& text, const TextFont& font, Align align);

    cairo_t* cairo_;
    double pageHeight_;
};

}  // namespace cabledraw::render
