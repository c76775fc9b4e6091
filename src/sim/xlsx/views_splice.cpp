#include "sim/xlsx/views_splice.h"

#include <algorithm>
#include <string_view>

#include "sim/package/xml_part.h"

namespace cabledraw::sim::xlsx {

namespace {

struct Views {
    pugi::xml_node views;
    pugi::xml_node next;
};

Views viewsOf(const pugi::xml_document& worksheet) {
    const pugi::xml_node views = package::childNamed(worksheet.document_element(), "sheetViews");
    const pugi::xml_node next = views.next_sibling();
    if (!views || next.type() != pugi::node_element) return {};
    return {views, next};
}

// Whether the element `node` starts at `at` in `bytes`: its "<", its name
// as written and what may end a name.
bool startsAt(const std::string& bytes, std::size_t at, const pugi::xml_node& node) {
    const std::string_view name = node.name();
    if (at + 1 + name.size() >= bytes.size() || bytes[at] != '<' || bytes.compare(at + 1, name.size(), name) != 0)
        return false;
    const char after = bytes[at + 1 + name.size()];
    return after == ' ' || after == '\t' || after == '\r' || after == '\n' || after == '>' || after == '/';
}

}  // namespace

std::optional<ViewsSpan> viewsSpanOf(const pugi::xml_document& worksheet) {
    const Views found = viewsOf(worksheet);
    if (!found.views) return std::nullopt;
    // An element's offset is its name's, just after its "<"; none (-1)
    // for a name not where the parser found it.
    const std::ptrdiff_t start = found.views.offset_debug();
    const std::ptrdiff_t end = found.next.offset_debug();
    if (start < 1 || end <= start) return std::nullopt;
    return ViewsSpan{static_cast<std::size_t>(start - 1), static_cast<std::size_t>(end - 1)};
}

std::size_t headBytesFor(const ViewsSpan& span) { return span.end + 1024; }

std::optional<SplicedHead> withViews(const std::string& storedHead, const ViewsSpan& span,
                                     const pugi::xml_document& worksheet) {
    const Views found = viewsOf(worksheet);
    if (!found.views || span.end <= span.start || !startsAt(storedHead, span.start, found.views) ||
        !startsAt(storedHead, span.end, found.next))
        return std::nullopt;
    // ASCII reads alike in whatever encoding the part declares; anything
    // else is written out with the whole part, in UTF-8.
    const std::string views = package::xmlNodeBytes(found.views);
    if (std::any_of(views.begin(), views.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return std::nullopt;
    SplicedHead spliced;
    spliced.bytes = storedHead.substr(0, span.start) + views;
    spliced.views = {span.start, spliced.bytes.size()};
    return spliced;
}

}  // namespace cabledraw::sim::xlsx
