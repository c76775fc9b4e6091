#pragma once
// The open workbooks, one workbook, its Sheets collection and one Worksheet.

#include <memory>

#include "automation/dispatch.h"
#include "sim/excel/excel_context.h"
#include "sim/excel/excel_errors.h"

namespace cabledraw::sim::excel {

class WorksheetObject final : public automation::Dispatch {
public:
    WorksheetObject(ExcelContextPtr context, std::shared_ptr<Sheet> sheet);
    static automation::Variant make(ExcelContextPtr context, std::shared_ptr<Sheet> sheet);

    automation::Variant invoke(std::string_view member, automation::InvokeKind kind,
                               std::span<const automation::Variant> args,
                               std::span<const automation::NamedArgument> named) override;

private:
    static const MemberTable<WorksheetObject>& members();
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

class SheetsObject final : public automation::Dispatch {
public:
    SheetsObject(ExcelContextPtr context, std::shared_ptr<Workbook> workbook);

    automation::Variant invoke(std::string_view member, automation::InvokeKind kind,
                               std::span<const automation::Variant> args,
                               std::span<const automation::NamedArgument> named) override;

    // Sheets(name) or Sheets(number from 1); fails with "Subscript out of range".
    static automation::Variant item(const ExcelContextPtr& context, const Workbook& workbook,
                                    const automation::Variant& index);

private:
    static const MemberTable<SheetsObject>& members();
    automation::Variant item(const Call&);
    automation::Variant count(const Call&);

    ExcelContextPtr context_;
    std::shared_ptr<Workbook> workbook_;
};

// One open workbook; once it is closed every call fails as a disconnected
// object does.
class WorkbookObject final : public automation::Dispatch {
public:
    WorkbookObject(ExcelContextPtr context, std::shared_ptr<Workbook> workbook);
    static automation::Variant make(ExcelContextPtr context, std::shared_ptr<Workbook> workbook);

    automation::Variant invoke(std::string_view member, automation::InvokeKind kind,
                               std::span<const automation::Variant> args,
                               std::span<const automation::NamedArgument> named) override;

private:
    static const MemberTable<WorkbookObject>& members();
    automation::Variant name(const Call&);
    automation::Variant sheets(const Call&);
    automation::Variant customDocumentProperties(const Call&);
    automation::Variant activeSheet(const Call&);
    automation::Variant activate(const Call&);
    automation::Variant close(const Call&);

    ExcelContextPtr context_;
    std::shared_ptr<Workbook> workbook_;
};

// Application.Workbooks: the open workbooks in the order opened.
class WorkbooksObject final : public automation::Dispatch {
public:
    explicit WorkbooksObject(ExcelContextPtr context);

    automation::Variant invoke(std::string_view member, automation::InvokeKind kind,
                               std::span<const automation::Variant> args,
                               std::span<const automation::NamedArgument> named) override;

private:
    static const MemberTable<WorkbooksObject>& members();
    automation::Variant item(const Call&);
    automation::Variant count(const Call&);
    automation::Variant add(const Call&);

    ExcelContextPtr context_;
};

}  // namespace cabledraw::sim::excel
