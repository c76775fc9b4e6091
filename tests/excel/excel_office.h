#pragma once
// One running simulated Excel over an inline excel.json, the window, and the
// platform the workbook commands run on.

#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/form1.h"
#include "sim/excel/sim_excel.h"
#include "support/fake_platform.h"

namespace cabledraw::excel::testing {

using cabledraw::testing::CallRecorder;
using cabledraw::testing::FakePlatform;

struct ExcelOffice {
    explicit ExcelOffice(const nlohmann::json& state, char decimalSeparator = ',');

    // The sheet named `name` of the workbook's current state.
    nlohmann::json sheet(const std::string& name) const;
    // A cell's formula text on that sheet, "" when empty.
    std::string formula(const std::string& sheetName, const std::string& address) const;

    FakePlatform platform;
    sim::SimExcel* excel;  // the platform's
    app::Form1 form;
};

// A workbook of sheets given as {name, cells}, the first one active.
nlohmann::json workbook(const std::vector<std::pair<std::string, nlohmann::json>>& sheets);

// Column letters of column `n` (1 is A).
std::string columnLetters(int n);

}  // namespace cabledraw::excel::testing
