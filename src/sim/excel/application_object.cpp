#include "automation/dispatch.h"
#include "sim/excel/excel_errors.h"
#include "sim/excel/excel_objects.h"
#include "sim/excel/range_lookup.h"

namespace cabledraw::sim::excel {

using automation::Variant;

namespace {

constexpr std::string_view kOwner = "_Application";

class ApplicationObject final : public TableDispatch<ApplicationObject> {
public:
    explicit ApplicationObject(ExcelContextPtr context);

    static MemberTable<ApplicationObject> members();

private:
    const std::shared_ptr<Sheet>& activeSheet(const Call& call) const;

    automation::Variant name(const Call&);
    automation::Variant version(const Call&);
    automation::Variant build(const Call&);
    automation::Variant displayAlerts(const Call&);
    void setDisplayAlerts(const Call&, const automation::Variant& value);
    automation::Variant workbooks(const Call&);
    automation::Variant sheets(const Call&);
    automation::Variant range(const Call&);
    automation::Variant cells(const Call&);
    automation::Variant columns(const Call&);
    automation::Variant rows(const Call&);
    automation::Variant activeCell(const Call&);
    automation::Variant selection(const Call&);
    automation::Variant activeSheetObject(const Call&);
    automation::Variant activeWorkbook(const Call&);

    ExcelContextPtr context_;
};

}  // namespace

ApplicationObject::ApplicationObject(ExcelContextPtr context) : context_(std::move(context)) {}

MemberTable<ApplicationObject> ApplicationObject::members() {
    return {"_Application", bindingErrors(), {
        {"Name", {}, &ApplicationObject::name},
        {"Version", {}, &ApplicationObject::version},
        {"Build", {}, &ApplicationObject::build},
        {"DisplayAlerts", {}, &ApplicationObject::displayAlerts, &ApplicationObject::setDisplayAlerts},
        {"Workbooks", {"Index"}, &ApplicationObject::workbooks},
        {"Sheets", {"Index"}, &ApplicationObject::sheets},
        {"Worksheets", {"Index"}, &ApplicationObject::sheets},
        {"Range", {"Cell1", "Cell2"}, &ApplicationObject::range},
        {"Cells", {"RowIndex", "ColumnIndex"}, &ApplicationObject::cells},
        {"Columns", {"Index"}, &ApplicationObject::columns},
        {"Rows", {"Index"}, &ApplicationObject::rows},
        {"ActiveCell", {}, &ApplicationObject::activeCell},
        {"Selection", {}, &ApplicationObject::selection},
        {"ActiveSheet", {}, &ApplicationObject::activeSheetObject},
        {"ActiveWorkbook", {}, &ApplicationObject::activeWorkbook},
    }};
}

const std::shared_ptr<Sheet>& ApplicationObject::activeSheet(const Call& call) const {
    if (!context_->state.workbook) methodOfObjectFailed(call.member, kOwner);
    return context_->state.workbook->activeSheet();
}

Variant ApplicationObject::name(const Call&) { return Variant("Microsoft Excel"); }

Variant ApplicationObject::displayAlerts(const Call&) { return Variant(context_->displayAlerts); }

void ApplicationObject::setDisplayAlerts(const Call&, const Variant& value) {
    if (value.type() != Variant::Type::Bool && !value.isNumber()) typeMismatch("DisplayAlerts");
    context_->displayAlerts = value.type() == Variant::Type::Bool ? value.asBool() : value.toReal() != 0;
}

// The object model this one follows, and no build of its own.
Variant ApplicationObject::version(const Call&) { return Variant("16.0"); }
Variant ApplicationObject::build(const Call&) { return Variant(std::int32_t{0}); }

Variant ApplicationObject::workbooks(const Call& call) {
    const Variant workbooks(makeWorkbooks(context_));
    if (!call.given(0)) return workbooks;
    return workbooks.asObject()->get("Item", {call.args[0]});
}

Variant ApplicationObject::sheets(const Call& call) {
    activeSheet(call);
    if (call.given(0)) return sheetsItem(context_, *context_->state.workbook, call.args[0]);
    return makeSheets(context_, context_->state.workbook);
}

Variant ApplicationObject::range(const Call& call) {
    const auto& sheet = activeSheet(call);
    return makeRange(context_, sheet, lookUpRange(call, *sheet, Block::wholeSheet(), kOwner));
}

Variant ApplicationObject::cells(const Call& call) {
    const auto& sheet = activeSheet(call);
    return makeRange(context_, sheet, lookUpCells(call, Block::wholeSheet()));
}

Variant ApplicationObject::columns(const Call& call) {
    const auto& sheet = activeSheet(call);
    return makeRange(context_, sheet, lookUpColumns(call, Block::wholeSheet()), RangeView::Columns);
}

Variant ApplicationObject::rows(const Call& call) {
    const auto& sheet = activeSheet(call);
    return makeRange(context_, sheet, lookUpRows(call, Block::wholeSheet()), RangeView::Rows);
}

Variant ApplicationObject::activeCell(const Call& call) {
    const auto& sheet = activeSheet(call);
    return makeRange(context_, sheet, Block::of(sheet->activeCell));
}

Variant ApplicationObject::selection(const Call& call) {
    const auto& sheet = activeSheet(call);
    return makeRange(context_, sheet, sheet->selection);
}

Variant ApplicationObject::activeSheetObject(const Call& call) {
    return makeWorksheet(context_, activeSheet(call));
}

Variant ApplicationObject::activeWorkbook(const Call& call) {
    activeSheet(call);
    return makeWorkbook(context_, context_->state.workbook);
}

automation::DispatchPtr makeApplication(ExcelContextPtr context) {
    return std::make_shared<ApplicationObject>(std::move(context));
}

}  // namespace cabledraw::sim::excel
