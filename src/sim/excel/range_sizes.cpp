// Column widths and row heights of a range: what it reads over several
// columns or rows, and the limits a write must keep.
#include <cmath>

#include "platform/length_units.h"
#include "sim/excel/column_pixels.h"
#include "sim/excel/range_object.h"

namespace cabledraw::sim::excel {

using automation::Variant;

namespace {

Variant numberOrNull(const std::optional<double>& value) { return value ? Variant(*value) : Variant::null(); }

double checkedSize(const Call& call, const Variant& value, double limit, std::string_view property) {
    if (!value.isNumber()) typeMismatch(call.member);
    const double size = value.toReal();
    if (!std::isfinite(size) || size < 0 || size > limit) unableToSet(property, "Range");
    return size;
}

double columnPoints(double width) { return columnPixels(width) * platform::kPointsPerInch / kScreenPixelsPerInch; }

}  // namespace

// Null when the columns differ, as Excel reads a mixed block.
Variant RangeObject::columnWidth(const Call&) { return numberOrNull(sheet_->commonColumnWidth(block_)); }

void RangeObject::setColumnWidth(const Call& call, const Variant& value) {
    sheet_->setColumnWidth(block_, checkedSize(call, value, kMaxColumnWidth, "ColumnWidth"));
}

Variant RangeObject::rowHeight(const Call&) { return numberOrNull(sheet_->commonRowHeight(block_)); }

void RangeObject::setRowHeight(const Call& call, const Variant& value) {
    sheet_->setRowHeight(block_, checkedSize(call, value, kMaxRowHeight, "RowHeight"));
}

Variant RangeObject::height(const Call&) { return Variant(sheet_->totalRowHeight(block_)); }

Variant RangeObject::width(const Call&) {
    double points = 0;
    for (int col = block_.left; col <= block_.right; ++col) points += columnPoints(sheet_->columnWidth(col));
    return Variant(points);
}

}  // namespace cabledraw::sim::excel
