#pragma once
// A simulated Excel over a few cells of JSON, driven by member name as the
// commands drive it.

#include <memory>
#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "automation/automation_error.h"
#include "automation/dispatch.h"
#include "sim/clipboard.h"
#include "sim/excel/sim_excel.h"
#include "sim/json/excel_json.h"

namespace cabledraw::automation {
// Readable assertion output for variants.
inline void PrintTo(const Variant& value, std::ostream* os) { *os << value.describe(); }
}  // namespace cabledraw::automation

namespace cabledraw::sim::testing {

// A workbook "journal.xlsx" whose sheets are given by their JSON; the
// first is active.
inline nlohmann::json workbookOf(nlohmann::json sheets) {
    return {{"workbook", {{"name", "journal.xlsx"}, {"activeSheet", sheets[0]["name"]}, {"sheets", sheets}}}};
}

// One sheet "cab" with the given keys.
inline nlohmann::json cabSheet(nlohmann::json keys = nlohmann::json::object()) {
    keys["name"] = "cab";
    return workbookOf(nlohmann::json::array({keys}));
}

struct ExcelFixture {
    explicit ExcelFixture(const nlohmann::json& state)
        : excel(json::excelFromJson(state, clipboard)), app(excel->application()) {}

    // The state as excel.json is written from it.
    nlohmann::json state() const { return json::excelToJson(*excel); }
    // The state of sheet `index`.
    nlohmann::json sheet(size_t index = 0) const { return state()["workbook"]["sheets"][index]; }

    automation::DispatchPtr range(const std::string& address) { return app->object("Range", {address}); }
    std::string activeFormula() { return app->object("ActiveCell")->get("Formula").asText(); }
    std::string activeAddress() { return app->object("ActiveCell")->get("Address").asText(); }
    std::string selectionAddress() { return app->object("Selection")->get("Address").asText(); }

    std::shared_ptr<Clipboard> clipboard = std::make_shared<Clipboard>();
    std::unique_ptr<SimExcel> excel;
    automation::DispatchPtr app;
};

// The number of the AutomationError that `action` raises; 0 when none.
template <class Action>
std::int32_t errorNumberOf(Action&& action) {
    try {
        action();
    } catch (const automation::AutomationError& e) {
        return e.number();
    }
    return 0;
}

}  // namespace cabledraw::sim::testing
