// A .xlsx workbook as the simulated Excel opens it, then saved with a few
// changes of the kinds the commands make. Its default font must be one
// Excel can have, and a workbook saved must open again and hold those
// changes.

#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <string>

#include "sim/package/package_error.h"
#include "sim/xlsx/workbook_file.h"
#include "sim/xlsx/xlsx_error.h"

using namespace cabledraw::sim;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const package::PackageLimits limits{.partBytes = 1 << 20, .totalBytes = 4 << 20, .parts = 200};
    std::unique_ptr<xlsx::WorkbookFile> file;
    try {
        file = xlsx::WorkbookFile::fromBytes({reinterpret_cast<const char*>(data), size}, "fuzz.xlsx", limits);
    } catch (const std::exception&) {
        return 0;  // refused with a reason
    }
    // Whatever its styles part says, the default font is one Excel can have.
    const SheetFont& font = file->workbook()->defaultFont;
    if (font.name.empty() || !(font.points >= kSmallestFontPoints && font.points <= kLargestFontPoints)) std::abort();
    excel::Sheet& sheet = *file->workbook()->sheets.front();
    sheet.setFormula({2, 2}, "=R1C+1");
    sheet.setArrayFormula({3, 2}, "=SUM(R1C1:R2C2)");
    sheet.setFormula({1, 1}, "");
    sheet.setColumnWidth({1, 3, 1, 4}, 12.5);
    sheet.merge({5, 1, 6, 2});
    std::string bytes;
    try {
        bytes = file->changedBytes();
    } catch (const xlsx::XlsxError&) {
        return 0;  // a part it needs to change is not one it can write
    } catch (const package::PackageError&) {
        return 0;
    }
    const auto again = xlsx::WorkbookFile::fromBytes(bytes, "fuzz.xlsx", limits);
    if (again->workbook()->sheets.front()->formula({2, 2}) != "=B$1+1") std::abort();
    return 0;
}
