#pragma once
// A worksheet part whose views alone changed (the selection "считать"
// moves, the selected tab), written as the bytes it is stored as with its
// <sheetViews> put in: the cells, nearly all of the part, are neither
// parsed nor written out again, and their compressed blocks are copied as
// they are.

#include <cstddef>
#include <functional>
#include <optional>
#include <string>

#include <pugixml.hpp>

namespace cabledraw::sim::xlsx {

// Where a worksheet's <sheetViews> lies in the part's bytes: from its "<"
// to the "<" of the element after it.
struct ViewsSpan {
    std::size_t start = 0;
    std::size_t end = 0;
};

// The span in the bytes `worksheet` was parsed from; nothing when it has
// no <sheetViews>, or no element after it.
std::optional<ViewsSpan> viewsSpanOf(const pugi::xml_document& worksheet);

// How much of the stored part's start withViews() needs.
std::size_t headBytesFor(const ViewsSpan& span);

struct SplicedHead {
    std::string bytes;  // in place of the stored part's first span.end bytes
    ViewsSpan views;    // where its <sheetViews> lies then
};
// The start of a part whose stored bytes begin with `storedHead`, up to
// the span's end, with its <sheetViews> as `write` leaves it: `write` is
// given a worksheet element holding them alone. Nothing when the span does
// not hold that element there (bytes in UTF-16, say), or the views written
// are more than ASCII, for the part to be written whole.
std::optional<SplicedHead> withViews(const std::string& storedHead, const ViewsSpan& span,
                                     const std::function<void(pugi::xml_node worksheet)>& write);

}  // namespace cabledraw::sim::xlsx
