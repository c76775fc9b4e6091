#pragma once
// Application: the root of every member chain. Everything but its name
// works on the active workbook and its active sheet, and fails when no
// workbook is open.

#include "automation/dispatch.h"
#include "sim/excel/excel_context.h"
#include "sim/excel/excel_errors.h"

namespace cabledraw::sim::excel {

class ApplicationObject final : public automation::Dispatch {
public:
    explicit ApplicationObject(ExcelContextPtr context);

    automation::Variant invoke(std::string_view member, automation::InvokeKind kind,
                               std::span<const automation::Variant> args,
                               std::span<const automation::NamedArgument> named) override;

private:
    static const MemberTable<ApplicationObject>& members();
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

}  // namespace cabledraw::sim::excel
