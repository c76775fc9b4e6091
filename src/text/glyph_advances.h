#pragma once
// How far texts advance in a face and size, each character measured by
// cairo once. Cairo lays a text out one character after another from 0,
// adding each glyph's advance, and its text's advance is where the last
// one ends: the same additions in the same order give the same double, to
// the last bit, without asking cairo for every text and every size a text
// is tried at while it is shrunk. A character cairo would refuse the whole
// text for (and its context every text after it) is measured as the
// replacement character.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <cairo.h>

namespace cabledraw::text {

class GlyphAdvances {
public:
    // Measures in `cairo`'s font options and transformation, setting its
    // face and size when it must ask it.
    explicit GlyphAdvances(cairo_t* cairo) : cairo_(cairo) {}

    // The face and size the advances that follow are in.
    void select(const std::string& face, double size);
    // How far `text` advances, as cairo_text_extents says in the face and
    // size selected (up to a NUL, where cairo's text ends).
    double advance(std::string_view text);
    // The face's extents at the size selected, as cairo_font_extents says.
    cairo_font_extents_t fontExtents();

private:
    // One face and size's advances, by code point: a flat table below
    // kFlat (Latin and Cyrillic), the rest as they are met.
    struct Table {
        std::vector<double> flat;  // NaN: not measured yet
        std::unordered_map<char32_t, double> other;
        std::optional<cairo_font_extents_t> extents;
    };

    // The context holds the face and size selected, as cairo needs it to
    // measure.
    void useSelected();
    double measured(char32_t point, std::string_view character);
    // Cairo's advance of one character it takes.
    double askCairo(std::string_view character);

    cairo_t* cairo_;
    std::map<std::string, std::map<double, Table>> tables_;
    bool selected_ = false;
    std::string face_;
    double size_ = 0;
    Table* table_ = nullptr;  // none: every character asked of cairo each time
    std::string contextFace_;
    double contextSize_ = 0;
    bool contextSet_ = false;
};

}  // namespace cabledraw::text
