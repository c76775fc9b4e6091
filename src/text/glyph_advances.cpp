#include "text/glyph_advances.h"

#include <cmath>
#include <limits>

#include "text/refused_characters.h"

namespace cabledraw::text {

namespace {

// Below this a code point's advance is kept in a flat table: ASCII,
// Latin and Cyrillic, what journals are written in.
constexpr char32_t kFlat = 0x500;

// Faces and sizes remembered, at most: a text is tried at a few tens of
// sizes, and a drawing uses a few faces and starting sizes.
constexpr std::size_t kMostTables = 512;

}  // namespace

void GlyphAdvances::select(const std::string& face, double size) {
    if (selected_ && size == size_ && face == face_) return;
    selected_ = true;
    if (face != face_) face_ = face;
    size_ = size;
    // A size of nothing or less, or one no table can be found by (NaN),
    // is asked of cairo each time.
    if (!(size > 0) || !std::isfinite(size)) {
        table_ = nullptr;
        return;
    }
    std::size_t tables = 0;
    for (const auto& [name, sizes] : tables_) tables += sizes.size();
    if (tables >= kMostTables) tables_.clear();
    table_ = &tables_[face][size];
}

void GlyphAdvances::useSelected() {
    if (!contextSet_ || contextFace_ != face_) {
        // A face's name, from a workbook or a drawing, may hold what cairo
        // refuses as much as a text may.
        cairo_select_font_face(cairo_, takenByCairo(face_).c_str(), CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        contextFace_ = face_;
    }
    // Selecting a face keeps the size, as cairo does.
    if (!contextSet_ || contextSize_ != size_) cairo_set_font_size(cairo_, size_);
    contextSize_ = size_;
    contextSet_ = true;
}

double GlyphAdvances::askCairo(std::string_view character) {
    useSelected();
    const std::string terminated(character);
    cairo_text_extents_t extents;
    cairo_text_extents(cairo_, terminated.c_str(), &extents);
    return extents.x_advance;
}

double GlyphAdvances::measured(char32_t point, std::string_view character) {
    if (!table_) return askCairo(character);
    if (point < kFlat) {
        if (table_->flat.empty()) table_->flat.assign(kFlat, std::numeric_limits<double>::quiet_NaN());
        double& known = table_->flat[point];
        if (std::isnan(known)) known = askCairo(character);
        return known;
    }
    const auto [known, added] = table_->other.try_emplace(point, 0.0);
    if (added) known->second = askCairo(character);
    return known->second;
}

cairo_font_extents_t GlyphAdvances::fontExtents() {
    if (table_ && table_->extents) return *table_->extents;
    useSelected();
    cairo_font_extents_t extents;
    cairo_font_extents(cairo_, &extents);
    if (table_) table_->extents = extents;
    return extents;
}

double GlyphAdvances::advance(std::string_view text) {
    double x = 0;
    for (std::size_t at = 0; at < text.size();) {
        const Character character = characterAt(text, at);
        // Cairo's text ends at a NUL.
        if (!character.refused && character.point == 0) break;
        x += character.refused ? measured(0xFFFD, kReplacement)
                               : measured(character.point, text.substr(at, character.length));
        at += character.length;
    }
    return x;
}

}  // namespace cabledraw::text
