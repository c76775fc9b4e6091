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

std::size_t headBytesFor(const ViewsSpan& span) { return span.end + 1; }

std::optional<SplicedHead> withViews(const std::string& storedHead, const ViewsSpan& span,
                                     const std::function<void(pugi::xml_node worksheet)>& write) {
    if (span.end <= span.start || span.end >= storedHead.size() || storedHead[span.start] != '<' ||
        storedHead[span.end] != '<')
        return std::nullopt;
    // The span parsed alone must be the views and nothing but them.
    pugi::xml_document stored;
    const auto parsed = stored.load_buffer(storedHead.data() + span.start, span.end - span.start,
                                           pugi::parse_default | pugi::parse_ws_pcdata_single | pugi::parse_fragment,
                                           pugi::encoding_utf8);
    const pugi::xml_node views = stored.first_child();
    if (!parsed || views.type() != pugi::node_element || package::localName(views) != "sheetViews" ||
        views.next_sibling())
        return std::nullopt;
    // A worksheet of the views' own prefix, for what is added to them.
    const std::string_view name = views.name();
    pugi::xml_document part;
    pugi::xml_node worksheet =
        part.append_child((std::string(name.substr(0, name.size() - 10)) + "worksheet").c_str());
    worksheet.append_copy(views);
    write(worksheet);
    const std::string written = package::xmlNodeBytes(package::childNamed(worksheet, "sheetViews"));
    // ASCII reads alike in whatever encoding the part declares; anything
    // else is written out with the whole part, in UTF-8.
    if (std::any_of(written.begin(), written.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; }))
        return std::nullopt;
    SplicedHead spliced;
    spliced.bytes = storedHead.substr(0, span.start) + written;
    spliced.views = {span.start, spliced.bytes.size()};
    return spliced;
}

}  // namespace cabledraw::sim::xlsx
