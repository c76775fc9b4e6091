#include "excel/excel_surface.h"

#include <limits>

#include "automation/automation_error.h"

namespace cabledraw::excel {

using automation::AutomationError;
using automation::DispatchPtr;
using automation::NamedArgument;
using automation::Variant;

namespace {

// VB's own run-time error numbers, for failures raised before Excel is reached.
constexpr std::int32_t kOverflow = 6;
constexpr std::int32_t kObjectNotSet = 91;

Variant int16(int value) {
    if (value < std::numeric_limits<std::int16_t>::min() || value > std::numeric_limits<std::int16_t>::max())
        throw AutomationError(kOverflow, "cabledraw", "Overflow");
    return Variant(static_cast<std::int16_t>(value));
}

// Formula always reads as text; an empty cell may come back as Empty.
std::string formulaText(const Variant& value) {
    if (value.isEmpty()) return {};
    return value.asText();
}

}  // namespace

ExcelSurface::ExcelSurface(DispatchPtr exl) : exl_(std::move(exl)) {}

automation::Dispatch& ExcelSurface::exl() {
    if (!exl_) throw AutomationError(kObjectNotSet, "cabledraw", "Object variable or With block variable not set");
    return *exl_;
}

void ExcelSurface::selectSheet(std::string_view name) {
    exl().object("Sheets", {std::string(name)})->call("Select");
}

void ExcelSurface::selectRange(std::string_view address) {
    exl().object("Range", {std::string(address)})->call("Select");
}

void ExcelSurface::selectAndCopyRange(std::string_view address) {
    const DispatchPtr block = exl().object("Range", {std::string(address)});
    block->call("Select");
    block->call("Copy");
}

void ExcelSurface::copyRange(std::string_view address) { exl().object("Range", {std::string(address)})->call("Copy"); }

bool ExcelSurface::copyUsedRange(std::string_view sheet) {
    const DispatchPtr used = exl().object("Worksheets", {std::string(sheet)})->object("UsedRange");
    if (used->get("Count").toReal() == 1 && formulaText(used->get("Formula")).empty()) return false;
    used->call("Copy");
    return true;
}

std::string ExcelSurface::activeCellFormula() {
    return formulaText(exl().object("ActiveCell")->get("Formula"));
}

void ExcelSurface::selectRight() {
    exl().object("ActiveCell")->object("Offset", {std::int16_t{0}, std::int16_t{1}})->object("Range", {"A1"})->call(
        "Select");
}

void ExcelSurface::selectDown() {
    exl().object("ActiveCell")->object("Offset", {std::int16_t{1}, std::int16_t{0}})->object("Range", {"A1"})->call(
        "Select");
}

double ExcelSurface::columnWidth(int column) {
    Variant n = int16(column);
    return exl().object("Columns", {n})->get("ColumnWidth").toReal();
}

void ExcelSurface::setColumnWidth(int column, double width) {
    Variant n = int16(column);
    exl().object("Columns", {n})->put("ColumnWidth", Variant(width));
}

double ExcelSurface::rowHeight(std::int32_t row) {
    return exl().object("Rows", {row})->get("RowHeight").toReal();
}

RowBlockHeights ExcelSurface::rowBlockHeights(std::int32_t first, std::int32_t last) {
    const DispatchPtr rows = exl().object("Rows", {std::to_string(first) + ":" + std::to_string(last)});
    const Variant height = rows->get("RowHeight");
    RowBlockHeights answer;
    if (height.isNull()) return answer;
    answer.rowHeight = height.toReal();
    if (last > first) answer.total = rows->get("Height").toReal();
    return answer;
}

double ExcelSurface::rowsHeight(std::int32_t first, std::int32_t last) {
    return exl().object("Rows", {std::to_string(first) + ":" + std::to_string(last)})->get("Height").toReal();
}

std::int32_t ExcelSurface::activeCellRow() {
    return static_cast<std::int32_t>(exl().object("ActiveCell")->get("Row").toReal());
}

// A block reads as a two-dimensional array, a single cell as one value.
std::vector<std::string> ExcelSurface::columnOfTexts(const Variant& texts, std::size_t count) {
    if (texts.type() != Variant::Type::Array) return {formulaText(texts)};
    const automation::VariantArray& array = texts.asArray();
    std::vector<std::string> column;
    column.reserve(count);
    for (const Variant& text : array.items) column.push_back(formulaText(text));
    return column;
}

std::vector<std::string> ExcelSurface::formulasBelowActiveCell(std::int32_t rows, std::int32_t count) {
    return columnOfTexts(exl()
                             .object("ActiveCell")
                             ->object("Offset", {rows, std::int32_t{0}})
                             ->object("Resize", {count, std::int32_t{1}})
                             ->get("Formula"),
                         static_cast<std::size_t>(count));
}

std::vector<std::string> ExcelSurface::formulasRightOfActiveCell(std::int32_t columns, std::int32_t count) {
    return columnOfTexts(exl()
                             .object("ActiveCell")
                             ->object("Offset", {std::int32_t{0}, columns})
                             ->object("Resize", {std::int32_t{1}, count})
                             ->get("Formula"),
                         static_cast<std::size_t>(count));
}

void ExcelSurface::selectFromActiveCell(std::int32_t rows, std::int32_t columns) {
    exl().object("ActiveCell")->object("Offset", {rows, columns})->object("Range", {"A1"})->call("Select");
}

DispatchPtr ExcelSurface::cell(CellRef at) { return exl().object("Cells", {at.row, at.column}); }

DispatchPtr ExcelSurface::range(const Variant& first, const Variant& last) {
    return exl().object("Range", {first, last});
}

DispatchPtr ExcelSurface::block(CellRef first, CellRef last) {
    DispatchPtr from = cell(first);
    DispatchPtr to = cell(last);
    return range(Variant(from), Variant(to));
}

void ExcelSurface::selectBlock(CellRef first, CellRef last) { block(first, last)->call("Select"); }

void ExcelSurface::selectFromA1(CellRef corner) { range(Variant("a1"), Variant(cell(corner)))->call("Select"); }

void ExcelSurface::selectAllCells() { exl().object("Cells")->call("Select"); }

bool ExcelSurface::touchesMergedCells(CellRef first, CellRef last) {
    const Variant merged = block(first, last)->get("MergeCells");
    return merged.isNull() || merged.asBool();
}

void ExcelSurface::clearRange(std::string_view address) {
    exl().object("Range", {std::string(address)})->call("ClearContents");
}

void ExcelSurface::mergeRange(std::string_view address) { exl().object("Range", {std::string(address)})->call("Merge"); }

std::string ExcelSurface::formula(CellRef first, CellRef last) {
    return formulaText(block(first, last)->get("Formula"));
}

void ExcelSurface::setFormula(CellRef first, CellRef last, std::string_view text) {
    block(first, last)->put("Formula", Variant(std::string(text)));
}

void ExcelSurface::setFormulaArray(CellRef first, CellRef last, std::string_view text) {
    block(first, last)->put("FormulaArray", Variant(std::string(text)));
}

automation::VariantArray ExcelSurface::blockFormulas(CellRef first, CellRef last) {
    Variant texts = block(first, last)->get("Formula");
    if (texts.type() == Variant::Type::Array) return texts.asArray();
    // A one-cell block reads as a single value, as Excel does.
    automation::VariantArray single(1, 1);
    single.at(0, 0) = Variant(formulaText(texts));
    return single;
}

void ExcelSurface::setBlockFormulas(CellRef first, CellRef last, const automation::VariantArray& texts) {
    block(first, last)->put("Formula", Variant(texts));
}

void ExcelSurface::clearSelection() { exl().object("Selection")->call("ClearContents"); }

void ExcelSurface::mergeSelection() {
    automation::Dispatch& application = exl();
    const Variant shown = application.get("DisplayAlerts");
    application.put("DisplayAlerts", false);
    try {
        application.object("Selection")->call("Merge");
    } catch (const automation::AutomationError&) {
        try {
            application.put("DisplayAlerts", shown);
        } catch (const automation::AutomationError&) {
            // The merge's own failure is the one to report.
        }
        throw;
    }
    application.put("DisplayAlerts", shown);
}

void ExcelSurface::copySelection() { exl().object("Selection")->call("Copy"); }

void ExcelSurface::autoFill(CellRef sourceFirst, CellRef sourceLast, CellRef targetFirst, CellRef targetLast) {
    DispatchPtr source = block(sourceFirst, sourceLast);
    DispatchPtr target = block(targetFirst, targetLast);
    source->call("AutoFill", {}, {NamedArgument{"Destination", Variant(target)}, NamedArgument{"Type", std::int32_t{0}}});
}

std::vector<std::pair<std::string, Variant>> ExcelSurface::customDocumentProperties(
    const std::vector<std::string>& names) {
    const DispatchPtr properties = exl().object("ActiveWorkbook")->object("CustomDocumentProperties");
    std::vector<std::pair<std::string, Variant>> found;
    if (properties->get("Count").toReal() < 1) return found;
    for (const std::string& name : names) {
        DispatchPtr property;
        try {
            property = properties->object("Item", {name});
        } catch (const automation::AutomationError& e) {
            if (e.number() != automation::hresult::kInvalidArgument) throw;
            continue;
        }
        found.emplace_back(name, property->get("Value"));
    }
    return found;
}

}  // namespace cabledraw::excel
