#pragma once
// The object behind makeRange. Its members are many and live in several
// files (navigation, sizes, contents, transfer), which alone include this;
// everything else reaches a range through excel_objects.h.

#include <memory>

#include "automation/dispatch.h"
#include "sim/excel/excel_errors.h"
#include "sim/excel/excel_objects.h"

namespace cabledraw::sim::excel {

class RangeObject final : public TableDispatch<RangeObject> {
public:
    RangeObject(ExcelContextPtr context, std::shared_ptr<Sheet> sheet, Block block, RangeView view = RangeView::Cells);

    static MemberTable<RangeObject> members();

    const std::shared_ptr<Sheet>& sheet() const { return sheet_; }
    const Block& block() const { return block_; }

private:
    automation::Variant subRange(const Block& block, RangeView view = RangeView::Cells) const;

    // Navigation and selection (range_object.cpp).
    automation::Variant select(const Call&);
    automation::Variant activate(const Call&);
    automation::Variant offset(const Call&);
    automation::Variant range(const Call&);
    automation::Variant cells(const Call&);
    automation::Variant item(const Call&);
    automation::Variant columns(const Call&);
    automation::Variant rows(const Call&);
    automation::Variant resize(const Call&);
    automation::Variant count(const Call&);
    automation::Variant row(const Call&);
    automation::Variant column(const Call&);
    automation::Variant address(const Call&);
    automation::Variant worksheet(const Call&);

    // Sizes (range_sizes.cpp).
    automation::Variant columnWidth(const Call&);
    void setColumnWidth(const Call&, const automation::Variant& value);
    automation::Variant rowHeight(const Call&);
    void setRowHeight(const Call&, const automation::Variant& value);
    automation::Variant height(const Call&);
    automation::Variant width(const Call&);

    // Contents (range_contents.cpp).
    automation::Variant formula(const Call&);
    void setFormula(const Call&, const automation::Variant& value);
    automation::Variant formulaArray(const Call&);
    void setFormulaArray(const Call&, const automation::Variant& value);
    automation::Variant hasArray(const Call&);
    automation::Variant value(const Call&);
    automation::Variant text(const Call&);
    automation::Variant clearContents(const Call&);
    automation::Variant merge(const Call&);
    automation::Variant mergeArea(const Call&);
    automation::Variant mergeCells(const Call&);
    automation::Variant copy(const Call&);
    automation::Variant autoFill(const Call&);

    ExcelContextPtr context_;
    std::shared_ptr<Sheet> sheet_;
    Block block_;
    RangeView view_;
};

}  // namespace cabledraw::sim::excel
