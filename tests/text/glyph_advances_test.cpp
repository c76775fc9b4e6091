// Advances summed from each character's are cairo's own, to the last bit;
// what cairo refuses leaves the measuring going.

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "text/glyph_advances.h"

namespace cabledraw::text {
namespace {

class Context {
public:
    Context() : surface_(cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1)), cairo_(cairo_create(surface_)) {
        cairo_font_options_t* options = cairo_font_options_create();
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_set_font_options(cairo_, options);
        cairo_font_options_destroy(options);
    }
    ~Context() {
        cairo_destroy(cairo_);
        cairo_surface_destroy(surface_);
    }
    Context(const Context&) = delete;
    Context& operator=(const Context&) = delete;

    cairo_t* get() const { return cairo_; }
    double advance(const char* face, double size, const std::string& text) const {
        cairo_select_font_face(cairo_, face, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cairo_, size);
        cairo_text_extents_t extents;
        cairo_text_extents(cairo_, text.c_str(), &extents);
        return extents.x_advance;
    }
    // In the face and size last measured in.
    cairo_font_extents_t extents() const {
        cairo_font_extents_t extents;
        cairo_font_extents(cairo_, &extents);
        return extents;
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cairo_;
};

std::uint64_t bits(double number) { return std::bit_cast<std::uint64_t>(number); }

TEST(GlyphAdvances, SumAsCairoDoesAtEverySizeOfAShrink) {
    const std::string texts[] = {
        "",
        "К-10472",
        "12345",
        "Щиток аварийного освещения лестничной клетки",
        "ВВГнг(А)-LS 3×2,5 — 12,5 м; №7 ±0,5°",
        "Напря-\nжение\tи ток",
        "ё Ё ﬁ € 中 😀",  // past the flat table, and past the basic plane
        "WWWWWWWWWWiiiiiiiiiilllll..........",
    };
    Context reference;
    Context measuring;
    GlyphAdvances advances(measuring.get());
    for (const char* face : {"Calibri", "DejaVu Serif"})
        for (double size = 11; size > 1; size *= 0.9)
            for (const auto& text : texts) {
                SCOPED_TRACE(std::string(face) + " " + std::to_string(size) + " " + text);
                advances.select(face, size);
                EXPECT_EQ(bits(advances.advance(text)), bits(reference.advance(face, size, text)));
            }
}

// Cairo refuses a whole text for one character it does not take, and its
// context answers nothing from then on; here such a character is measured
// as the replacement character, and the texts after it as cairo measures
// them.
TEST(GlyphAdvances, MeasureWhatCairoRefusesAsTheReplacementCharacterAndGoOn) {
    const struct {
        const char* what;
        std::string text;
        std::string measuredAs;
    } cases[] = {
        {"a NUL: cairo's text ends there", std::string("ЩР\0 1-1", 8), "ЩР"},
        {"a lone continuation byte", "ab\x80", "ab\uFFFD"},
        {"an overlong form, not taken for \"/\"", "\xC0\xAF", "\uFFFD\uFFFD"},
        {"a surrogate", "\xED\xA0\x80", "\uFFFD"},
        {"a noncharacter, which XML allows", "К-1\uFDD0", "К-1\uFFFD"},
        {"a character cut short", "Щ\xD0", "Щ\uFFFD"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Context reference;
        Context measuring;
        GlyphAdvances advances(measuring.get());
        advances.select("Calibri", 11);
        // Known already: "/" is what the overlong form would be taken for.
        EXPECT_EQ(bits(advances.advance("Щ/ab")), bits(reference.advance("Calibri", 11, "Щ/ab")));
        EXPECT_EQ(bits(advances.advance(c.text)), bits(reference.advance("Calibri", 11, c.measuredAs)));
        EXPECT_EQ(cairo_status(measuring.get()), CAIRO_STATUS_SUCCESS);
        advances.select("Calibri", 9.9);
        EXPECT_EQ(bits(advances.advance("ЩР1-1")), bits(reference.advance("Calibri", 9.9, "ЩР1-1")));
        EXPECT_EQ(bits(advances.fontExtents().height), bits(reference.extents().height));
    }
}

TEST(GlyphAdvances, SizesOfNothingOrLessAreCairosToo) {
    Context reference;
    Context measuring;
    GlyphAdvances advances(measuring.get());
    for (const double size : {0.0, -3.0}) {
        SCOPED_TRACE(size);
        advances.select("Calibri", size);
        EXPECT_EQ(bits(advances.advance("ЩР1-1")), bits(reference.advance("Calibri", size, "ЩР1-1")));
    }
}

}  // namespace
}  // namespace cabledraw::text
