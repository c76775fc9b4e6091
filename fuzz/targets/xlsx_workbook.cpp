// A .xlsx workbook as the simulated Excel opens it, then saved with its
// selection moved and again with a few changes of the kinds the commands
// make. Its default font must be one
// Excel can have, its custom document properties ones Office can have,
// and a workbook saved must open again and hold those changes and the
// same properties.

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include "sim/package/package_error.h"
#include "sim/text_case.h"
#include "sim/xlsx/workbook_file.h"
#include "sim/xlsx/xlsx_error.h"

using namespace cabledraw::sim;
using cabledraw::automation::Variant;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const package::PackageLimits limits{.partBytes = 1 << 20, .totalBytes = 4 << 20, .parts = 200};
    std::unique_ptr<xlsx::WorkbookFile> file;
    try {
        file = xlsx::WorkbookFile::fromBytes({reinterpret_cast<const char*>(data), size}, "fuzz.xlsx", limits);
    } catch (const xlsx::XlsxError&) {
        return 0;  // refused with a reason
    }
    // Whatever its styles part says, the default font is one Excel can have.
    const SheetFont& font = file->workbook()->defaultFont;
    if (font.name.empty() || !(font.points >= kSmallestFontPoints && font.points <= kLargestFontPoints)) std::abort();
    const excel::DocumentProperties properties = file->workbook()->customProperties;
    if (properties.size() > 1000) std::abort();
    std::set<std::string> names;
    for (const auto& [name, value] : properties) {
        if (name.empty() || name.size() > excel::kLongestPropertyName || !names.insert(foldCase(name)).second)
            std::abort();
        const auto type = value.type();
        if (type != Variant::Type::Text && type != Variant::Type::Int32 &&
            type != Variant::Type::Real && type != Variant::Type::Bool)
            std::abort();
    }
    excel::Sheet& sheet = *file->workbook()->sheets.front();
    // The selection alone moved, as "считать" moves it: the sheet's part
    // written as stored but for its views, which must open again.
    sheet.selection = {4, 3, 5, 3};
    sheet.activeCell = {4, 3};
    try {
        std::string viewed = file->changedBytes();
        const auto seen = xlsx::WorkbookFile::fromBytes(viewed, "fuzz.xlsx", limits);
        if (seen->workbook()->sheets.front()->activeCell != excel::Cell{4, 3}) std::abort();
        file->saved(std::move(viewed));
    } catch (const xlsx::XlsxError&) {
        return 0;
    } catch (const package::PackageError&) {
        return 0;
    }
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
    const excel::DocumentProperties& kept = again->workbook()->customProperties;
    if (kept.size() != properties.size()) std::abort();
    for (size_t i = 0; i < kept.size(); ++i)
        if (kept[i].name != properties[i].name || !(kept[i].value == properties[i].value)) std::abort();
    return 0;
}
