#include "excel/excel_office.h"

#include <stdexcept>

#include "sim/json/excel_json.h"

namespace cabledraw::excel::testing {

ExcelOffice::ExcelOffice(const nlohmann::json& state, char decimalSeparator)
    : platform(state, std::nullopt), excel(platform.office().excel.get()) {
    platform.locale = cabledraw::platform::NumberLocale(decimalSeparator);
}

nlohmann::json ExcelOffice::sheet(const std::string& name) const {
    const nlohmann::json state = sim::json::excelToJson(*excel);
    for (const auto& s : state.at("workbook").at("sheets"))
        if (s.at("name") == name) return s;
    throw std::out_of_range("no sheet " + name);
}

std::string ExcelOffice::formula(const std::string& sheetName, const std::string& address) const {
    const nlohmann::json s = sheet(sheetName);
    for (const char* part : {"cells", "arrays"})
        if (s.contains(part) && s.at(part).contains(address)) return s.at(part).at(address);
    return {};
}

nlohmann::json workbook(const std::vector<std::pair<std::string, nlohmann::json>>& sheets) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& [name, cells] : sheets) list.push_back({{"name", name}, {"cells", cells}});
    return {{"workbook", {{"name", "journal.xlsx"}, {"activeSheet", sheets.front().first}, {"sheets", list}}}};
}

std::string columnLetters(int n) {
    std::string letters;
    for (; n > 0; n = (n - 1) / 26) letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
    return letters;
}

}  // namespace cabledraw::excel::testing
