// Builds the Windows program's icon (.ico) from its SVG: the drawing's
// rectangles, lines and paths of moves and cubic curves, as the icon of
// data/cabledraw.svg has them, each size drawn anew by cairo and stored as
// a PNG image, which Windows reads from an icon since Vista.
//   make_icon ICON.svg OUT.ico

#include <cairo.h>
#include <pugixml.hpp>

#include <cctype>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <iostream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// The length is checked first because %6x also accepts fewer digits: "#fff" is refused here
// instead of being read as 0x000fff. "#336699" splits into 51, 102 and 153, which cairo gets as
// 0.2, 0.4 and 0.6.
void colour(cairo_t* cairo, const char* hex) {
    unsigned rgb = 0;
    if (std::strlen(hex) != 7 || std::sscanf(hex + 1, "%6x", &rgb) != 1)
        throw std::runtime_error(std::string("a colour must be #rrggbb: ") + hex);
    cairo_set_source_rgb(cairo, ((rgb >> 16) & 255) / 255.0, ((rgb >> 8) & 255) / 255.0, (rgb & 255) / 255.0);
}

// Fills, then strokes, what the current path holds, as the node asks.
void paint(cairo_t* cairo, pugi::xml_node node) {
    // As in SVG, a shape without a fill attribute is filled black, while one without a stroke gets
    // no outline.
    const char* fill = node.attribute("fill").as_string("#000000");
    if (std::strcmp(fill, "none") != 0) {
        colour(cairo, fill);
        // The path must outlive the fill, since the stroke below draws along the same one;
        // cairo_fill would clear it.
        cairo_fill_preserve(cairo);
    }
    if (const char* stroke = node.attribute("stroke").as_string("none"); std::strcmp(stroke, "none") != 0) {
        colour(cairo, stroke);
        // The width is in the drawing's units, so the scale set in png() shrinks or grows it along
        // with the shape.
        cairo_set_line_width(cairo, node.attribute("stroke-width").as_double(1));
        cairo_set_line_cap(cairo, std::strcmp(node.attribute("stroke-linecap").as_string(), "round") == 0
                                      ? CAIRO_LINE_CAP_ROUND
                                      : CAIRO_LINE_CAP_BUTT);
        cairo_stroke_preserve(cairo);
    }
    // Both calls above keep the path, so it is dropped here; otherwise the next node would paint
    // this shape again in its own colours.
    cairo_new_path(cairo);
}

// Draws the corners clockwise from the top right. cairo_arc joins each arc to the end of the one
// before by a straight line, which makes the right, bottom and left sides, and closing the path
// adds the top.
void roundedRectangle(cairo_t* cairo, double x, double y, double w, double h, double r) {
    if (r <= 0) {
        cairo_rectangle(cairo, x, y, w, h);
        return;
    }
    constexpr double kQuarter = 1.5707963267948966;
    // Starts without a current point, so that no line runs from an earlier one to the first arc.
    cairo_new_sub_path(cairo);
    cairo_arc(cairo, x + w - r, y + r, r, -kQuarter, 0);
    cairo_arc(cairo, x + w - r, y + h - r, r, 0, kQuarter);
    cairo_arc(cairo, x + r, y + h - r, r, kQuarter, 2 * kQuarter);
    cairo_arc(cairo, x + r, y + r, r, 2 * kQuarter, 3 * kQuarter);
    cairo_close_path(cairo);
}

// "M x y C x1 y1, x2 y2, x y ...": moves and cubic curves, absolute.
void path(cairo_t* cairo, const std::string& data) {
    // Commas become spaces and letters get a space on both sides, so that >> can read commands and
    // numbers apart: "M8 8C10,4" turns into " M 8 8 C 10 4".
    std::string spaced;
    for (const char c : data) {
        if (c == ',') spaced += ' ';
        else if (std::isalpha(static_cast<unsigned char>(c))) spaced += std::string(" ") + c + ' ';
        else spaced += c;
    }
    std::istringstream in(spaced);
    std::string command;
    // Each group of coordinates needs its own letter. A second group after one C is read as a
    // command and refused.
    while (in >> command) {
        if (command == "M") {
            double x, y;
            if (!(in >> x >> y)) throw std::runtime_error("a move needs x and y");
            cairo_move_to(cairo, x, y);
        } else if (command == "C") {
            double p[6];
            for (double& v : p)
                if (!(in >> v)) throw std::runtime_error("a curve needs three points");
            cairo_curve_to(cairo, p[0], p[1], p[2], p[3], p[4], p[5]);
        } else {
            // Stops the build of the icon instead of leaving out part of the shape. Relative
            // commands in small letters and the closing Z end here too.
            throw std::runtime_error("path command \"" + command + "\" is not drawn");
        }
    }
}

std::string png(const pugi::xml_node svg, int size) {
    const double viewBox = svg.attribute("width").as_double(64);
    // Both handles free themselves, also when a node below throws.
    std::unique_ptr<cairo_surface_t, decltype(&cairo_surface_destroy)> surface(
        cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size), cairo_surface_destroy);
    std::unique_ptr<cairo_t, decltype(&cairo_destroy)> cairo(cairo_create(surface.get()), cairo_destroy);
    cairo_scale(cairo.get(), size / viewBox, size / viewBox);
    // Nodes are painted in document order, so later ones cover earlier ones. Only direct children
    // of the root are visited, and a group is refused like any other unknown element.
    for (auto node : svg.children()) {
        const std::string name = node.name();
        if (name == "rect") {
            roundedRectangle(cairo.get(), node.attribute("x").as_double(), node.attribute("y").as_double(),
                             node.attribute("width").as_double(), node.attribute("height").as_double(),
                             node.attribute("rx").as_double());
        } else if (name == "line") {
            cairo_move_to(cairo.get(), node.attribute("x1").as_double(), node.attribute("y1").as_double());
            cairo_line_to(cairo.get(), node.attribute("x2").as_double(), node.attribute("y2").as_double());
        } else if (name == "path") {
            path(cairo.get(), node.attribute("d").as_string());
        } else {
            throw std::runtime_error("<" + name + "> is not drawn");
        }
        paint(cairo.get(), node);
    }
    std::string bytes;
    // Cairo delivers the PNG piece by piece, each call adding to the string behind closure. The
    // lambda captures nothing, as it has to convert to a plain function pointer.
    const auto append = [](void* closure, const unsigned char* data, unsigned length) {
        static_cast<std::string*>(closure)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
    };
    if (cairo_surface_write_to_png_stream(surface.get(), append, &bytes) != CAIRO_STATUS_SUCCESS)
        throw std::runtime_error("the PNG could not be made");
    return bytes;
}

// Low byte first, as the icon format wants: 256 is written as 0, 1.
void put16(std::string& out, unsigned value) {
    out += static_cast<char>(value & 255);
    out += static_cast<char>((value >> 8) & 255);
}

void put32(std::string& out, std::uint32_t value) {
    // The low half goes first, so that all four bytes run from lowest to highest.
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::cerr << "usage: make_icon ICON.svg OUT.ico\n";
        return 2;
    }
    try {
        pugi::xml_document svg;
        if (!svg.load_file(argv[1])) throw std::runtime_error("not an SVG file");
        const int sizes[] = {16, 24, 32, 48, 256};
        std::vector<std::string> images;
        for (const int size : sizes) images.push_back(png(svg.document_element(), size));
        std::string ico;
        put16(ico, 0);  // reserved, type 1 (icon), the number of images
        put16(ico, 1);
        put16(ico, static_cast<unsigned>(images.size()));
        // Image data starts after the 6-byte header and one 16-byte entry per image, at 86 for
        // five images. If the first image takes 700 bytes, the second starts at 786.
        std::uint32_t offset = 6 + 16 * static_cast<std::uint32_t>(images.size());
        for (std::size_t i = 0; i < images.size(); ++i) {
            ico += static_cast<char>(sizes[i] == 256 ? 0 : sizes[i]);  // 0 stands for 256
            ico += static_cast<char>(sizes[i] == 256 ? 0 : sizes[i]);
            ico += '\0';  // no palette
            ico += '\0';
            put16(ico, 1);   // planes
            put16(ico, 32);  // bits per pixel
            put32(ico, static_cast<std::uint32_t>(images[i].size()));
            put32(ico, offset);
            offset += static_cast<std::uint32_t>(images[i].size());
        }
        // Must keep the order of the entries above, whose offsets count on it.
        for (const auto& image : images) ico += image;
        // Opened only once every image is drawn, so an SVG that cannot be drawn leaves an existing
        // icon as it was.
        std::ofstream out(argv[2], std::ios::binary | std::ios::trunc);
        out.write(ico.data(), static_cast<std::streamsize>(ico.size()));
        // Flushing here brings out a failed open or write, which the destructor would pass over in
        // silence.
        if (!out.flush()) throw std::runtime_error(std::string("cannot write ") + argv[2]);
    } catch (const std::exception& e) {
        std::cerr << "make_icon: " << argv[1] << ": " << e.what() << '\n';
        return 1;
    }
    return 0;
}
