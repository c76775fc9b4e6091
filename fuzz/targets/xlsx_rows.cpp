// A worksheet part, given as its XML, in a workbook of that one sheet as
// the simulated Excel opens it, saved with cells changed in a few rows, a
// row's height and a merge: whichever way the save writes the part, the
// changes must read back and every other row's cells as they were read.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/utf8_text.h"
#include "sim/package/package.h"
#include "sim/package/package_error.h"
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

// Whether every text read is UTF-8. A character reference to no character
// (past U+10FFFF, a surrogate) is read as bytes that are not, and a part
// written whole with them is refused when read again; such sheets are left
// out here.
bool readAsUtf8(const excel::Sheet& sheet) {
    for (const auto* texts : {&sheet.cells, &sheet.arrays, &sheet.values})
        for (const auto& [cell, text] : *texts)
            if (cabledraw::platform::invalidUtf8At(text) < text.size()) return false;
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
    if (size > limits.partBytes) return 0;
    const std::string bytes = workbookOf({reinterpret_cast<const char*>(data), size});
    std::unique_ptr<xlsx::WorkbookFile> file;
    try {
        file = xlsx::WorkbookFile::fromBytes(bytes, "fuzz.xlsx", limits);
    } catch (const xlsx::XlsxError&) {
        return 0;  // refused with a reason
    }
    excel::Sheet& sheet = *file->workbook()->sheets.front();
    if (!readAsUtf8(sheet)) return 0;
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
