#include "sim/xlsx/row_splice.h"

#include <algorithm>
#include <cstring>

#include "sim/package/package_error.h"
#include "sim/package/xml_part.h"

namespace cabledraw::sim::xlsx {

namespace {

using package::childNamed;
using package::localName;

// Put where the rows were while the rest of the document is written: no
// other comment is left in it, since parsing drops them.
constexpr const char* kRowsMarkText = "rows";
constexpr std::string_view kRowsMark = "<!--rows-->";

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return (x | 0x20) == (y | 0x20);
           });
}

bool holds(std::string_view bytes, std::string_view what) {
    return memmem(bytes.data(), bytes.size(), what.data(), what.size()) != nullptr;
}

// Whether a row named `name` starts at `offset`.
bool rowStartsAt(const std::string& bytes, std::size_t offset, const std::string& name) {
    const std::size_t after = offset + 1 + name.size();
    return after < bytes.size() && bytes[offset] == '<' && bytes.compare(offset + 1, name.size(), name) == 0 &&
           (isSpace(bytes[after]) || bytes[after] == '>' || bytes[after] == '/');
}

}  // namespace

bool declaresUtf8(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) bytes.remove_prefix(3);
    // UTF-16 starts with its byte order mark or with "<" as two bytes.
    if (bytes.size() >= 2 && (bytes[0] == '\0' || bytes[1] == '\0' || bytes.starts_with("\xFF\xFE") ||
                              bytes.starts_with("\xFE\xFF")))
        return false;
    if (!bytes.starts_with("<?xml")) return true;
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const size_t encoding = declaration.find("encoding");
    if (encoding == std::string_view::npos) return true;
    const size_t open = declaration.find_first_of("\"'", encoding);
    if (open == std::string_view::npos) return false;
    const size_t close = declaration.find(declaration[open], open + 1);
    if (close == std::string_view::npos) return false;
    return sameLetters(declaration.substr(open + 1, close - open - 1), "utf-8");
}

void RowStartsFinder::row(const pugi::xml_node& row, int number) {
    if (broken_) return;
    if (rows_.name.empty()) rows_.name = row.name();
    // An element's offset is its name's, just after its "<".
    const std::ptrdiff_t offset = row.offset_debug();
    // Each row right after the one before, of the same name, numbered, in
    // order.
    broken_ = row.previous_sibling() != last_ || rows_.name != row.name() || !row.attribute("r") ||
              (last_ && number <= rows_.numbers.back()) || offset < 1 ||
              (last_ && static_cast<std::size_t>(offset) <= rows_.offsets.back() + 1);
    if (broken_) return;
    rows_.numbers.push_back(number);
    rows_.offsets.push_back(static_cast<std::size_t>(offset - 1));
    last_ = row;
}

std::optional<RowStarts> RowStartsFinder::found() && {
    if (broken_ || rows_.numbers.empty() || last_.next_sibling()) return std::nullopt;
    return std::move(rows_);
}

std::optional<RowStarts> shiftedRows(const RowStarts& rows, std::size_t oldLength, std::size_t newLength) {
    if (rows.offsets.front() < oldLength) return std::nullopt;
    RowStarts shifted = rows;
    for (std::size_t& offset : shifted.offsets) offset = offset - oldLength + newLength;
    return shifted;
}

std::optional<SplicedRows> withRowsWritten(const std::string& stored, const RowStarts& rows,
                                           const std::set<int>& touched, std::string_view partName,
                                           const std::function<RowPrinter(pugi::xml_document&)>& write) {
    const std::vector<int>& numbers = rows.numbers;
    const std::vector<std::size_t>& offsets = rows.offsets;
    const std::size_t count = numbers.size();
    for (const std::size_t offset : offsets)
        if (!rowStartsAt(stored, offset, rows.name)) return std::nullopt;
    // The document type, with any entity a row kept may name, is not
    // written again.
    if (holds(std::string_view(stored).substr(0, offsets.front()), "<!DOCTYPE")) return std::nullopt;

    // The part but for the rows nothing reaches: what comes before the
    // first row, each row touched with what follows it up to the next, and
    // the last row with everything after it.
    std::vector<bool> parsed(count);
    parsed.back() = true;
    for (const int number : touched) {
        const auto at = std::lower_bound(numbers.begin(), numbers.end(), number);
        if (at != numbers.end() && *at == number) parsed[static_cast<std::size_t>(at - numbers.begin())] = true;
    }
    // Little to keep (a summary written anew): the copies of a splice
    // would cost more than they save, and the whole part is written at
    // once.
    std::size_t kept = 0;
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (!parsed[i]) kept += offsets[i + 1] - offsets[i];
    if (kept < (stored.size() - offsets.front()) / 4) return std::nullopt;
    std::string some(stored, 0, offsets.front());
    for (std::size_t i = 0; i + 1 < count; ++i)
        if (parsed[i]) some.append(stored, offsets[i], offsets[i + 1] - offsets[i]);
    some.append(stored, offsets.back());
    const std::size_t someBytes = some.size();

    pugi::xml_document document;
    try {
        package::parseOwnedXmlPart(document, partName, std::move(some));
    } catch (const package::PackageError&) {
        return std::nullopt;  // for the whole part to tell what is wrong
    }
    const RowPrinter print = write(document);

    // The rows as written, each on its own, and the rest with a mark where
    // they were.
    struct Written {
        int number;
        std::string bytes;
    };
    std::vector<Written> written;
    pugi::xml_node sheetData = childNamed(document.document_element(), "sheetData");
    for (pugi::xml_node row = sheetData.first_child(); row; row = row.next_sibling()) {
        if (row.type() != pugi::node_element || localName(row) != "row") return std::nullopt;
        const int number = row.attribute("r").as_int();
        if (number < 1 || (!written.empty() && number <= written.back().number)) return std::nullopt;
        const auto at = std::lower_bound(numbers.begin(), numbers.end(), number);
        if (at != numbers.end() && *at == number && !parsed[static_cast<std::size_t>(at - numbers.begin())])
            return std::nullopt;
        written.push_back({number, {}});
        print(written.back().bytes, row);
    }
    while (sheetData.first_child()) sheetData.remove_child(sheetData.first_child());
    sheetData.append_child(pugi::node_comment).set_value(kRowsMarkText);
    const std::string around = package::xmlPartBytes(document, someBytes);
    const std::size_t mark = around.find(kRowsMark);
    if (mark == std::string::npos || around.find(kRowsMark, mark + 1) != std::string::npos) return std::nullopt;

    SplicedRows spliced;
    // The part's start is written as it is here: where its views lie in
    // it, for a save of the views alone to come.
    try {
        pugi::xml_document start;
        package::parseOwnedXmlPart(start, partName, around);
        if (const auto views = viewsSpanOf(start); views && views->end <= mark) spliced.views = views;
    } catch (const package::PackageError&) {
        // not known then: the next save of the views writes the part whole
    }
    std::string& bytes = spliced.bytes;
    std::size_t writtenBytes = 0;
    for (const Written& row : written) writtenBytes += row.bytes.size();
    bytes.reserve(stored.size() + around.size() + writtenBytes);
    bytes.append(around, 0, mark);
    spliced.rows.name = rows.name;
    const auto put = [&](int number, std::string_view row) {
        spliced.rows.numbers.push_back(number);
        spliced.rows.offsets.push_back(bytes.size());
        bytes.append(row);
    };
    std::size_t next = 0;
    for (std::size_t i = 0; i + 1 < count; ++i) {
        if (parsed[i]) continue;
        for (; next < written.size() && written[next].number < numbers[i]; ++next)
            put(written[next].number, written[next].bytes);
        put(numbers[i], std::string_view(stored).substr(offsets[i], offsets[i + 1] - offsets[i]));
    }
    for (; next < written.size(); ++next) put(written[next].number, written[next].bytes);
    bytes.append(around, mark + kRowsMark.size());
    if (spliced.rows.numbers.empty()) return std::nullopt;  // no row to start the next splice from
    return spliced;
}

}  // namespace cabledraw::sim::xlsx
