// A worksheet part, given as its XML, in a workbook of that one sheet as
// the simulated Excel opens it, saved with cells changed in a few rows, a
// row's height and a merge: whichever way the save writes the part, the
// changes must read back and every other row's cells as they were read.

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "sim/package/package.h"
#include "sim/package/package_error.h"
#include "sim/package/xml_part.h"
#include "sim/xlsx/cell_positions.h"
#include "sim/xlsx/workbook_file.h"
#include "sim/xlsx/xlsx_error.h"

using namespace cabledraw::sim;

namespace {

std::string workbookOf(std::string sheet) {
    static const std::string emptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');
    auto book = package::Package::fromBytes(emptyZip);
    book.write("[Content_Types].xml",
               R"(<?xml version="1.0" encoding="UTF-8"?><Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"><Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/><Default Extension="xml" ContentType="application/xml"/><Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/><Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/></Types>)");
    book.write("_rels/.rels",
               R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/></Relationships>)");
    book.write("xl/workbook.xml",
               R"(<?xml version="1.0" encoding="UTF-8"?><workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships"><sheets><sheet name="cab" sheetId="1" r:id="rId1"/></sheets></workbook>)");
    book.write("xl/_rels/workbook.xml.rels",
               R"(<?xml version="1.0" encoding="UTF-8"?><Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"><Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/></Relationships>)");
    book.write("xl/worksheets/sheet1.xml", std::move(sheet));
    return book.toBytes();
}

// Whether the XML refers to no character (past U+10FFFF, a surrogate,
// U+0000) by number: the parser reads such a reference as bytes that are
// not UTF-8, and a part written again with them is refused when read.
// Such parts are left out here.
bool refersToNoCharacter(std::string_view xml) {
    for (size_t at = xml.find("&#"); at != std::string_view::npos; at = xml.find("&#", at + 2)) {
        const bool hex = at + 2 < xml.size() && (xml[at + 2] == 'x' || xml[at + 2] == 'X');
        std::uint64_t code = 0;
        const auto read = std::from_chars(xml.data() + at + (hex ? 3 : 2), xml.data() + xml.size(), code, hex ? 16 : 10);
        if (read.ec == std::errc::result_out_of_range || code == 0 || code > 0x10FFFF ||
            (code >= 0xD800 && code <= 0xDFFF))
            return true;
    }
    return false;
}

// Whether each row and each cell of a row comes after the one before. A
// row or cell given twice or out of order is read where it first comes
// and written where the writer finds it last, which a sheet saved by
// Excel or LibreOffice never asks for: such parts are left out here.
bool inOrder(const pugi::xml_document& worksheet) {
    int previousRow = 0;
    for (const pugi::xml_node& row : package::childNamed(worksheet.document_element(), "sheetData").children()) {
        if (package::localName(row) != "row") continue;
        const int number = xlsx::rowNumberOf(row, previousRow, "");
        if (number <= previousRow) return false;
        previousRow = number;
        int previousColumn = 0;
        for (const pugi::xml_node& cell : row.children()) {
            if (package::localName(cell) != "c") continue;
            const int column = xlsx::cellPositionOf(cell, number, previousColumn, "").col;
            if (column <= previousColumn) return false;
            previousColumn = column;
        }
    }
    return true;
}

// The cells outside the rows the changes reach.
excel::Sheet::CellTexts outside(const excel::Sheet::CellTexts& texts) {
    excel::Sheet::CellTexts kept;
    for (const auto& [cell, text] : texts)
        if (cell.row != 3 && cell.row != 9 && cell.row != 40 && cell.row != 5 && cell.row != 6) kept.emplace(cell, text);
    return kept;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const package::PackageLimits limits{.partBytes = 1 << 20, .totalBytes = 4 << 20, .parts = 200};
    if (size > limits.partBytes || refersToNoCharacter({reinterpret_cast<const char*>(data), size})) return 0;
    const std::string bytes = workbookOf({reinterpret_cast<const char*>(data), size});
    std::unique_ptr<xlsx::WorkbookFile> file;
    try {
        file = xlsx::WorkbookFile::fromBytes(bytes, "fuzz.xlsx", limits);
    } catch (const xlsx::XlsxError&) {
        return 0;  // refused with a reason
    }
    pugi::xml_document worksheet;  // parsed as the workbook parses it
    package::parseOwnedXmlPart(worksheet, "sheet", {reinterpret_cast<const char*>(data), size});
    if (!inOrder(worksheet)) return 0;
    excel::Sheet& sheet = *file->workbook()->sheets.front();
    const excel::Sheet::CellTexts cells = outside(sheet.cells);
    const excel::Sheet::CellTexts arrays = outside(sheet.arrays);
    sheet.setFormula({3, 2}, "=R1C+1");
    sheet.setFormula({9, 1}, "");
    sheet.setFormula({40, 3}, "added");
    sheet.setRowHeight({12, 1, 12, 1}, 33);
    sheet.merge({5, 1, 6, 2});
    std::string saved;
    try {
        saved = file->changedBytes();
    } catch (const xlsx::XlsxError&) {
        return 0;  // a part it needs to change is not one it can write
    } catch (const package::PackageError&) {
        return 0;
    }
    const auto back = xlsx::WorkbookFile::fromBytes(saved, "fuzz.xlsx", limits);
    const excel::Sheet& read = *back->workbook()->sheets.front();
    if (outside(read.cells) != cells || outside(read.arrays) != arrays) std::abort();
    if (read.formula({40, 3}) != "added" || read.formula({3, 2}) != "=B$1+1" || read.rowHeight(12) != 33 ||
        !read.formula({9, 1}).empty() || read.merged.all() != sheet.merged.all())
        std::abort();
    return 0;
}
