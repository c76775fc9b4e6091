// Advances summed from each character's are cairo's own, to the last bit,
// and what cairo refuses (not UTF-8, a NUL, a size of nothing) is answered
// as cairo answers it, its error state and all.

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

TEST(GlyphAdvances, AnswerWhatCairoRefusesAsCairoDoesAndAfterItToo) {
    const struct {
        const char* what;
        std::string text;
        double size;
    } cases[] = {
        {"a NUL: cairo's text ends there", std::string("ЩР\0 1-1", 8), 11},
        {"a lone continuation byte", "ab\x80", 11},
        {"an overlong form", "\xC0\xAF", 11},
        {"a surrogate", "\xED\xA0\x80", 11},
        {"a noncharacter", "\xEF\xBF\xBE", 11},
        {"cut short", "Щ\xD0", 11},
        {"a size of nothing", "ЩР1-1", 0},
        {"a size below nothing", "ЩР1-1", -3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Context reference;
        Context measuring;
        GlyphAdvances advances(measuring.get());
        // Known already: "/" is what the overlong form would be taken for.
        advances.select("Calibri", c.size);
        EXPECT_EQ(bits(advances.advance("Щ/ab")), bits(reference.advance("Calibri", c.size, "Щ/ab")));
        EXPECT_EQ(bits(advances.advance(c.text)), bits(reference.advance("Calibri", c.size, c.text)));
        EXPECT_EQ(cairo_status(measuring.get()), cairo_status(reference.get()));
        // What was measured before is not what a context in error answers.
        advances.select("Calibri", 11);
        EXPECT_EQ(bits(advances.advance("ЩР1-1")), bits(reference.advance("Calibri", 11, "ЩР1-1")));
        cairo_font_extents_t extents;
        cairo_font_extents(reference.get(), &extents);
        EXPECT_EQ(bits(advances.fontExtents().height), bits(extents.height));
    }
}

}  // namespace
}  // namespace cabledraw::text
