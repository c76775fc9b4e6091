#include "sim/excel/range_object.h"

#include "sim/excel/range_lookup.h"

namespace cabledraw::sim::excel {

using automation::Variant;

RangeObject::RangeObject(ExcelContextPtr context, std::shared_ptr<Sheet> sheet, Block block, RangeView view)
    : context_(std::move(context)), sheet_(std::move(sheet)), block_(block), view_(view) {}

automation::DispatchPtr makeRange(ExcelContextPtr context, std::shared_ptr<Sheet> sheet, Block block, RangeView view) {
    return std::make_shared<RangeObject>(std::move(context), std::move(sheet), block, view);
}

std::optional<RangeArgument> rangeArgument(const Variant& value) {
    const auto* range =
        value.type() == Variant::Type::Object ? dynamic_cast<const RangeObject*>(value.asObject().get()) : nullptr;
    if (!range) return std::nullopt;
    return RangeArgument{range->sheet(), range->block()};
}

MemberTable<RangeObject> RangeObject::members() {
    return {"Range", bindingErrors(), {
        {"Select", {}, &RangeObject::select},
        {"Activate", {}, &RangeObject::activate},
        {"Offset", {"RowOffset", "ColumnOffset"}, &RangeObject::offset},
        {"Range", {"Cell1", "Cell2"}, &RangeObject::range},
        {"Cells", {"RowIndex", "ColumnIndex"}, &RangeObject::cells},
        {"Item", {"RowIndex", "ColumnIndex"}, &RangeObject::item},
        {"Columns", {"Index"}, &RangeObject::columns},
        {"Rows", {"Index"}, &RangeObject::rows},
        {"Resize", {"RowSize", "ColumnSize"}, &RangeObject::resize},
        {"Count", {}, &RangeObject::count},
        {"Row", {}, &RangeObject::row},
        {"Column", {}, &RangeObject::column},
        {"Address", {"RowAbsolute", "ColumnAbsolute"}, &RangeObject::address},
        {"Worksheet", {}, &RangeObject::worksheet},
        {"Parent", {}, &RangeObject::worksheet},
        {"ColumnWidth", {}, &RangeObject::columnWidth, &RangeObject::setColumnWidth},
        {"RowHeight", {}, &RangeObject::rowHeight, &RangeObject::setRowHeight},
        {"Height", {}, &RangeObject::height},
        {"Width", {}, &RangeObject::width},
        {"Formula", {}, &RangeObject::formula, &RangeObject::setFormula},
        {"FormulaArray", {}, &RangeObject::formulaArray, &RangeObject::setFormulaArray},
        {"HasArray", {}, &RangeObject::hasArray},
        {"Value", {}, &RangeObject::value},
        {"Text", {}, &RangeObject::text},
        {"ClearContents", {}, &RangeObject::clearContents},
        {"Merge", {"Across"}, &RangeObject::merge},
        {"MergeArea", {}, &RangeObject::mergeArea},
        {"MergeCells", {}, &RangeObject::mergeCells},
        {"Copy", {}, &RangeObject::copy},
        {"AutoFill", {"Destination", "Type"}, &RangeObject::autoFill},
    }};
}

Variant RangeObject::subRange(const Block& block, RangeView view) const {
    return makeRange(context_, sheet_, block, view);
}

// A plain Select, as a macro makes it: the block becomes the selection and
// its top-left cell the active cell. Only the active sheet's cells can be
// selected.
Variant RangeObject::select(const Call&) {
    if (!context_->isActive(*sheet_)) methodOfClassFailed("Select", "Range");
    sheet_->selection = block_;
    sheet_->activeCell = block_.topLeft();
    return {};
}

// Inside the selection only the active cell moves; elsewhere it selects.
Variant RangeObject::activate(const Call&) {
    if (!context_->isActive(*sheet_)) methodOfClassFailed("Activate", "Range");
    if (!sheet_->selection.contains(block_)) sheet_->selection = block_;
    sheet_->activeCell = block_.topLeft();
    return {};
}

Variant RangeObject::offset(const Call& call) {
    return subRange(moved(block_, call.integerOr(0, 0), call.integerOr(1, 0)));
}

Variant RangeObject::range(const Call& call) { return subRange(lookUpRange(call, *sheet_, block_, "Range")); }

Variant RangeObject::cells(const Call& call) { return subRange(lookUpCells(call, block_)); }

// Item follows the view: the n-th row or column of Rows and Columns.
Variant RangeObject::item(const Call& call) {
    if (view_ == RangeView::Columns && !call.given(1)) return subRange(lookUpColumns(call, block_));
    if (view_ == RangeView::Rows && !call.given(1)) return subRange(lookUpRows(call, block_));
    return subRange(lookUpCells(call, block_));
}

Variant RangeObject::columns(const Call& call) {
    return subRange(lookUpColumns(call, block_), RangeView::Columns);
}

Variant RangeObject::rows(const Call& call) { return subRange(lookUpRows(call, block_), RangeView::Rows); }

Variant RangeObject::resize(const Call& call) {
    const long long rowSize = call.integerOr(0, block_.rowCount());
    const long long columnSize = call.integerOr(1, block_.columnCount());
    if (rowSize < 1 || columnSize < 1) objectDefinedError();
    if (block_.top + rowSize - 1 > kSheetRows || block_.left + columnSize - 1 > kSheetColumns) objectDefinedError();
    return subRange({block_.top, block_.left, static_cast<int>(block_.top + rowSize - 1),
                     static_cast<int>(block_.left + columnSize - 1)});
}

Variant RangeObject::count(const Call&) {
    switch (view_) {
        case RangeView::Rows: return Variant(std::int32_t{block_.rowCount()});
        case RangeView::Columns: return Variant(std::int32_t{block_.columnCount()});
        case RangeView::Cells: break;
    }
    const long long cells = block_.cellCount();
    if (cells > INT32_MAX) return Variant(static_cast<double>(cells));
    return Variant(static_cast<std::int32_t>(cells));
}

Variant RangeObject::row(const Call&) { return Variant(std::int32_t{block_.top}); }

Variant RangeObject::column(const Call&) { return Variant(std::int32_t{block_.left}); }

Variant RangeObject::address(const Call& call) {
    return Variant(rangeAddress(block_, call.flagOr(0, true), call.flagOr(1, true)));
}

Variant RangeObject::worksheet(const Call&) { return makeWorksheet(context_, sheet_); }

}  // namespace cabledraw::sim::excel
