/*
 * Folds a document into one number by walking its kind, page size, masters, pages and shapes in
 * stored order, through a single Digest that the add overloads write to. Masters, pages and shapes
 * also go in by address, so two digests can be compared only within one run and for the same live
 * objects. DrawingFiles records the digest at each open or save of a drawing and skips writing the
 * file when a new digest equals it.
 */
#include "sim/vsdx/document_fingerprint.h"

#include <functional>
#include <optional>
#include <string_view>

namespace cabledraw::sim::vsdx {

namespace {

class Digest {
public:
    template <typename T>
    Digest& operator<<(const T& value) {
        mix(std::hash<T>{}(value));
        return *this;
    }
    // Hashes the characters; the template above would take a const char* by its address.
    Digest& operator<<(const char* text) { return *this << std::string_view(text); }
    Digest& operator<<(const std::string& text) { return *this << std::string_view(text); }
    std::size_t value() const { return value_; }

private:
    // The running value enters each step through its shifts, so order counts: two swapped widths
    // normally give another digest, where a plain XOR would not. Unsigned overflow just wraps.
    void mix(std::size_t hash) { value_ ^= hash + 0x9e3779b97f4a7c15ull + (value_ << 6) + (value_ >> 2); }
    std::size_t value_ = 0;
};

void add(Digest& digest, const visio::Placement& place) {
    digest << place.pinX << place.pinY << place.width << place.height << place.locPinX << place.locPinY
           << place.angle;
}

void add(Digest& digest, const visio::ShapeLook& look) {
    // Counts go in ahead of the items, here and below, so that an item moved from one list into
    // the next changes the sequence of values.
    digest << look.lineWeight << look.geometry.size();
    for (const auto& section : look.geometry) {
        digest << section.noLine << section.noFill << section.rows.size();
        for (const auto& row : section.rows) digest << row.type << row.x << row.y << row.a << row.b << row.c << row.d;
    }
    digest << look.text.has_value();
    if (look.text) digest << look.text->text << look.text->size << static_cast<int>(look.text->align) << look.text->font;
    digest << look.subShapes.size();
    for (const auto& sub : look.subShapes) {
        digest << sub.id;
        add(digest, sub.placement);
        add(digest, sub.look);
    }
}

void add(Digest& digest, const std::optional<BlockLink>& link) {
    digest << link.has_value();
    if (link) digest << link->workbook << link->sheet << link->range;
}

void add(Digest& digest, const std::optional<ShownBlock>& block) {
    digest << block.has_value();
    if (!block) return;
    digest << block->columnWidths.size();
    for (double width : block->columnWidths) digest << width;
    digest << block->rowHeights.size();
    for (double height : block->rowHeights) digest << height;
    digest << block->texts.size();
    for (const auto& row : block->texts) {
        digest << row.size();
        for (const auto& text : row) digest << text;
    }
    digest << block->merged.size();
    for (const auto& merged : block->merged) digest << merged;
    digest << block->font.name << block->font.points;
}

}  // namespace

std::size_t documentFingerprint(const visio::Document& document) {
    Digest digest;
    digest << static_cast<int>(document.kind) << document.pageWidth << document.pageHeight << document.masters.size();
    // Masters count by identity: another object in the list changes the digest, while their
    // contents are not visited.
    for (const auto& master : document.masters) digest << master.get();
    digest << document.pages.size();
    for (const auto& page : document.pages) {
        // A page that has no file ID yet goes in as -1.
        digest << page.get() << page->name << page->fileId.value_or(-1) << page->shapes.size();
        for (const auto& shape : page->shapes) {
            digest << shape.get() << shape->type << shape->master;
            add(digest, shape->link);
            add(digest, shape->block);
            digest << shape->fileId << shape->sourceXml << shape->cells.all().size();
            for (const auto& [name, formula] : shape->cells.all()) digest << name << formula;
            add(digest, shape->look);
        }
    }
    return digest.value();
}

}  // namespace cabledraw::sim::vsdx
