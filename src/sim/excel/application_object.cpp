#include "sim/excel/application_object.h"

#include "sim/excel/range_lookup.h"
#include "sim/excel/range_object.h"
#include "sim/excel/worksheet_objects.h"

namespace cabledraw::sim::excel {

using automation::Variant;

namespace {
constexpr std::string_view kOwner = "_Application";
}

ApplicationObject::ApplicationObject(ExcelContextPtr context) : context_(std::move(context)) {}

const MemberTable<ApplicationObject>& ApplicationObject::members() {
    static const MemberTable<ApplicationObject> table{"_Application", bindingErrors(), {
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
    return table;
}

Variant ApplicationObject::invoke(std::string_view member, automation::InvokeKind kind,
                                  std::span<const Variant> args, std::span<const automation::NamedArgument> named) {
    return members().invoke(*this, member, kind, args, named);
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
    const Variant workbooks(automation::DispatchPtr(std::make_shared<WorkbooksObject>(context_)));
    if (!call.given(0)) return workbooks;
    return workbooks.asObject()->get("Item", {call.args[0]});
}

Variant ApplicationObject::sheets(const Call& call) {
    activeSheet(call);
    if (call.given(0)) return SheetsObject::item(context_, *context_->state.workbook, call.args[0]);
    return Variant(automation::DispatchPtr(std::make_shared<SheetsObject>(context_, context_->state.workbook)));
}

Variant ApplicationObject::range(const Call& call) {
    const auto& sheet = activeSheet(call);
    return RangeObject::make(context_, sheet, lookUpRange(call, *sheet, Block::wholeSheet(), kOwner));
}

Variant ApplicationObject::cells(const Call& call) {
    const auto& sheet = activeSheet(call);
    return RangeObject::make(context_, sheet, lookUpCells(call, Block::wholeSheet()));
}

Variant ApplicationObject::columns(const Call& call) {
    const auto& sheet = activeSheet(call);
    return RangeObject::make(context_, sheet, lookUpColumns(call, Block::wholeSheet()), RangeView::Columns);
}

Variant ApplicationObject::rows(const Call& call) {
    const auto& sheet = activeSheet(call);
    return RangeObject::make(context_, sheet, lookUpRows(call, Block::wholeSheet()), RangeView::Rows);
}

Variant ApplicationObject::activeCell(const Call& call) {
    const auto& sheet = activeSheet(call);
    return RangeObject::make(context_, sheet, Block::of(sheet->activeCell));
}

Variant ApplicationObject::selection(const Call& call) {
    const auto& sheet = activeSheet(call);
    return RangeObject::make(context_, sheet, sheet->selection);
}

Variant ApplicationObject::activeSheetObject(const Call& call) {
    return WorksheetObject::make(context_, activeSheet(call));
}

Variant ApplicationObject::activeWorkbook(const Call& call) {
    activeSheet(call);
    return WorkbookObject::make(context_, context_->state.workbook);
}

}  // namespace cabledraw::sim::excel
