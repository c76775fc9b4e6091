// The open workbooks, one workbook, its Sheets collection and one Worksheet.
#include "automation/dispatch.h"
#include "sim/excel/excel_errors.h"
#include "sim/excel/excel_objects.h"
#include "sim/excel/range_lookup.h"

namespace cabledraw::sim::excel {

using automation::Variant;

namespace {

class WorksheetObject final : public TableDispatch<WorksheetObject> {
public:
    WorksheetObject(ExcelContextPtr context, std::shared_ptr<Sheet> sheet);

    static MemberTable<WorksheetObject> members();

private:
    automation::Variant select(const Call&);
    automation::Variant name(const Call&);
    automation::Variant index(const Call&);
    automation::Variant range(const Call&);
    automation::Variant cells(const Call&);
    automation::Variant columns(const Call&);
    automation::Variant rows(const Call&);
    automation::Variant usedRange(const Call&);

    ExcelContextPtr context_;
    std::shared_ptr<Sheet> sheet_;
};

class SheetsObject final : public TableDispatch<SheetsObject> {
public:
    SheetsObject(ExcelContextPtr context, std::shared_ptr<Workbook> workbook);

    static MemberTable<SheetsObject> members();

private:
    automation::Variant item(const Call&);
    automation::Variant count(const Call&);

    ExcelContextPtr context_;
    std::shared_ptr<Workbook> workbook_;
};

class WorkbookObject final : public TableDispatch<WorkbookObject> {
public:
    WorkbookObject(ExcelContextPtr context, std::shared_ptr<Workbook> workbook);

    static MemberTable<WorkbookObject> members();
    void refuseIfGone();

private:
    automation::Variant name(const Call&);
    automation::Variant sheets(const Call&);
    automation::Variant customDocumentProperties(const Call&);
    automation::Variant activeSheet(const Call&);
    automation::Variant activate(const Call&);
    automation::Variant close(const Call&);

    ExcelContextPtr context_;
    std::shared_ptr<Workbook> workbook_;
};

class WorkbooksObject final : public TableDispatch<WorkbooksObject> {
public:
    explicit WorkbooksObject(ExcelContextPtr context);

    static MemberTable<WorkbooksObject> members();

private:
    automation::Variant item(const Call&);
    automation::Variant count(const Call&);
    automation::Variant add(const Call&);

    ExcelContextPtr context_;
};

}  // namespace

WorksheetObject::WorksheetObject(ExcelContextPtr context, std::shared_ptr<Sheet> sheet)
    : context_(std::move(context)), sheet_(std::move(sheet)) {}

MemberTable<WorksheetObject> WorksheetObject::members() {
    return {"_Worksheet", bindingErrors(), {
        {"Select", {"Replace"}, &WorksheetObject::select},
        {"Activate", {}, &WorksheetObject::select},
        {"Name", {}, &WorksheetObject::name},
        {"Index", {}, &WorksheetObject::index},
        {"Range", {"Cell1", "Cell2"}, &WorksheetObject::range},
        {"Cells", {"RowIndex", "ColumnIndex"}, &WorksheetObject::cells},
        {"Columns", {"Index"}, &WorksheetObject::columns},
        {"Rows", {"Index"}, &WorksheetObject::rows},
        {"UsedRange", {}, &WorksheetObject::usedRange},
    }};
}

// The sheet's own selection and active cell come back with it. Only a
// sheet of the active workbook can be selected.
Variant WorksheetObject::select(const Call& call) {
    const auto workbook = context_->workbookOf(*sheet_);
    if (!workbook || workbook != context_->state.workbook) methodOfClassFailed(call.member, "Worksheet");
    workbook->activate(*sheet_);
    return {};
}

Variant WorksheetObject::name(const Call&) { return Variant(sheet_->name); }

Variant WorksheetObject::index(const Call&) {
    const auto workbook = context_->workbookOf(*sheet_);
    if (!workbook) return {};
    const auto& sheets = workbook->sheets;
    for (size_t i = 0; i < sheets.size(); ++i)
        if (sheets[i] == sheet_) return Variant(static_cast<std::int32_t>(i + 1));
    return {};
}

Variant WorksheetObject::range(const Call& call) {
    return makeRange(context_, sheet_, lookUpRange(call, *sheet_, Block::wholeSheet(), "_Worksheet"));
}

Variant WorksheetObject::cells(const Call& call) {
    return makeRange(context_, sheet_, lookUpCells(call, Block::wholeSheet()));
}

Variant WorksheetObject::columns(const Call& call) {
    return makeRange(context_, sheet_, lookUpColumns(call, Block::wholeSheet()), RangeView::Columns);
}

Variant WorksheetObject::rows(const Call& call) {
    return makeRange(context_, sheet_, lookUpRows(call, Block::wholeSheet()), RangeView::Rows);
}

Variant WorksheetObject::usedRange(const Call&) { return makeRange(context_, sheet_, sheet_->usedBlock()); }

SheetsObject::SheetsObject(ExcelContextPtr context, std::shared_ptr<Workbook> workbook)
    : context_(std::move(context)), workbook_(std::move(workbook)) {}

MemberTable<SheetsObject> SheetsObject::members() {
    return {"Sheets", bindingErrors(), {
        {"Item", {"Index"}, &SheetsObject::item},
        {"Count", {}, &SheetsObject::count},
    }};
}

automation::DispatchPtr sheetsItem(const ExcelContextPtr& context, const Workbook& workbook, const Variant& index) {
    if (index.type() == Variant::Type::Text) {
        auto sheet = workbook.find(index.asText());
        if (!sheet) noSuchSheet(workbook.name, index.asText());
        return makeWorksheet(context, std::move(sheet));
    }
    Call call{"Item", {index}};
    const int number = call.integer(0);
    if (number < 1 || static_cast<size_t>(number) > workbook.sheets.size()) subscriptOutOfRange();
    return makeWorksheet(context, workbook.sheets[static_cast<size_t>(number) - 1]);
}

Variant SheetsObject::item(const Call& call) {
    if (!call.given(0)) paramNotOptional(call.member);
    return sheetsItem(context_, *workbook_, call.args[0]);
}

Variant SheetsObject::count(const Call&) { return Variant(static_cast<std::int32_t>(workbook_->sheets.size())); }

WorkbookObject::WorkbookObject(ExcelContextPtr context, std::shared_ptr<Workbook> workbook)
    : context_(std::move(context)), workbook_(std::move(workbook)) {}

MemberTable<WorkbookObject> WorkbookObject::members() {
    return {"_Workbook", bindingErrors(), {
        {"Name", {}, &WorkbookObject::name},
        {"Sheets", {"Index"}, &WorkbookObject::sheets},
        {"Worksheets", {"Index"}, &WorkbookObject::sheets},
        {"ActiveSheet", {}, &WorkbookObject::activeSheet},
        {"CustomDocumentProperties", {}, &WorkbookObject::customDocumentProperties},
        {"Activate", {}, &WorkbookObject::activate},
        {"Close", {"SaveChanges", "Filename", "RouteWorkbook"}, &WorkbookObject::close},
    }};
}

void WorkbookObject::refuseIfGone() {
    if (!context_->isOpen(*workbook_)) disconnected();
}

Variant WorkbookObject::name(const Call&) { return Variant(workbook_->name); }

Variant WorkbookObject::sheets(const Call& call) {
    if (call.given(0)) return sheetsItem(context_, *workbook_, call.args[0]);
    return makeSheets(context_, workbook_);
}

Variant WorkbookObject::customDocumentProperties(const Call&) {
    return Variant(makeCustomDocumentProperties(workbook_));
}

Variant WorkbookObject::activeSheet(const Call&) { return makeWorksheet(context_, workbook_->activeSheet()); }

Variant WorkbookObject::activate(const Call&) {
    context_->state.workbook = workbook_;
    return {};
}

// This Excel keeps no files: a workbook closes without being saved, and
// one asked to save its changes is refused rather than pretend it did.
Variant WorkbookObject::close(const Call& call) {
    if (call.flagOr(0, false) || call.given(1)) methodOfClassFailed(call.member, "Workbook");
    context_->closeWorkbook(workbook_);
    return {};
}

WorkbooksObject::WorkbooksObject(ExcelContextPtr context) : context_(std::move(context)) {}

MemberTable<WorkbooksObject> WorkbooksObject::members() {
    return {"Workbooks", bindingErrors(), {
        {"Item", {"Index"}, &WorkbooksObject::item},
        {"Count", {}, &WorkbooksObject::count},
        {"Add", {"Template"}, &WorkbooksObject::add},
    }};
}

Variant WorkbooksObject::item(const Call& call) {
    if (!call.given(0)) paramNotOptional(call.member);
    const auto& workbooks = context_->state.workbooks;
    if (call.args[0].type() == Variant::Type::Text) {
        for (const auto& workbook : workbooks)
            if (equalsIgnoringCase(workbook->name, call.args[0].asText())) return makeWorkbook(context_, workbook);
        subscriptOutOfRange();
    }
    const int number = call.integer(0);
    if (number < 1 || static_cast<size_t>(number) > workbooks.size()) subscriptOutOfRange();
    return makeWorkbook(context_, workbooks[static_cast<size_t>(number) - 1]);
}

Variant WorkbooksObject::count(const Call&) {
    return Variant(static_cast<std::int32_t>(context_->state.workbooks.size()));
}

// A new workbook from no template; a template would be a file to open,
// and this Excel opens none.
Variant WorkbooksObject::add(const Call& call) {
    if (call.given(0)) methodOfClassFailed(call.member, "Workbooks");
    return makeWorkbook(context_, context_->addWorkbook());
}

automation::DispatchPtr makeWorkbooks(ExcelContextPtr context) {
    return std::make_shared<WorkbooksObject>(std::move(context));
}

automation::DispatchPtr makeWorkbook(ExcelContextPtr context, std::shared_ptr<Workbook> workbook) {
    return std::make_shared<WorkbookObject>(std::move(context), std::move(workbook));
}

automation::DispatchPtr makeSheets(ExcelContextPtr context, std::shared_ptr<Workbook> workbook) {
    return std::make_shared<SheetsObject>(std::move(context), std::move(workbook));
}

automation::DispatchPtr makeWorksheet(ExcelContextPtr context, std::shared_ptr<Sheet> sheet) {
    return std::make_shared<WorksheetObject>(std::move(context), std::move(sheet));
}

}  // namespace cabledraw::sim::excel
