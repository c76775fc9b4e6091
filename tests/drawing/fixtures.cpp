#include "drawing/fixtures.h"

#include <stdexcept>

namespace cabledraw::drawing::testing {

using nlohmann::json;

namespace {

std::string columnLetter(int column) { return std::string(1, static_cast<char>('A' + column - 1)); }

json earlierBlock(const std::string& range) {
    return {{"type", 4},
            {"link", {{"workbook", "journal.xlsx"}, {"sheet", "cab"}, {"range", range}}},
            {"cells",
             {{"PinX", "20 mm"}, {"PinY", "292 mm-Height"}, {"LocPinX", "0 mm"}, {"LocPinY", "0 mm"},
              {"Width", "100 mm"}, {"Height", "10 mm"}}}};
}

const json& activeDrawing(const json& visio) {
    for (const auto& document : visio.at("documents"))
        if (document.at("name") == visio.at("activeDocument")) return document;
    throw std::runtime_error("no active drawing in " + visio.dump());
}

}  // namespace

json Journal::excel() const {
    json sheetCells = {{"A1", "Кабельный журнал"}};
    for (int c = 1; c <= columns; ++c) sheetCells[columnLetter(c) + "3"] = "h" + std::to_string(c);
    for (int r = 1; r <= rows; ++r) sheetCells["A" + std::to_string(3 + r)] = std::to_string(r);
    sheetCells.update(cells);
    json sheets = json::array({{{"name", "cab"},
                                {"defaultColumnWidth", 10},
                                {"defaultRowHeight", 15},
                                {"columnWidths", columnWidths},
                                {"rowHeights", rowHeights},
                                {"cells", sheetCells}}});
    for (const json& sheet : laterSheets) sheets.push_back(sheet);
    return {{"workbook", {{"name", "journal.xlsx"}, {"activeSheet", "cab"}, {"sheets", sheets}}}};
}

json visio(int drawingPages, bool stencilOpen, const std::string& pageNamePrefix) {
    json documents = json::array();
    if (stencilOpen)
        documents.push_back(cabledraw::testing::stencil());
    json state = {{"documents", documents}};
    if (drawingPages == 0) return state;

    json pages = json::array();
    for (int k = 1; k <= drawingPages; ++k)
        pages.push_back({{"name", pageNamePrefix + std::to_string(k)},
                         {"shapes", json::array({{{"type", 3}, {"master", "Рамка"}},
                                                 {{"type", 3}, {"master", k == 1 ? "Основная надпись ф5"
                                                                                 : "Основная надпись ф6"}},
                                                 earlierBlock("Y1:Y2"), earlierBlock("Z1:Z" + std::to_string(k))})}});
    state["documents"].push_back({{"name", "Drawing1"}, {"kind", "drawing"}, {"pages", pages}});
    state["activeDocument"] = "Drawing1";
    state["activePage"] = pageNamePrefix + "1";
    return state;
}

app::Form1 layoutForm(const std::string& option) {
    app::Form1 form;
    form.controls.setText("Text3", "30");
    form.controls.setText("Text4", "15");
    form.controls.setCheck("Check2", 0);
    form.controls.setText("Text7", "");
    form.controls.setText("Text8", "");
    form.controls.setSelected(option, true);
    return form;
}

std::vector<std::string> drawingPages(const json& visio) {
    std::vector<std::string> lines;
    for (const auto& page : activeDrawing(visio).at("pages")) {
        std::string line = page.at("name").get<std::string>() + ":";
        const char* separator = " ";
        for (const auto& shape : page.value("shapes", json::array())) {
            line += separator;
            separator = ", ";
            if (shape.contains("master")) line += shape.at("master").get<std::string>();
            else if (shape.contains("link")) line += "block " + shape.at("link").at("range").get<std::string>();
            else line += "type " + std::to_string(shape.value("type", 3));
        }
        lines.push_back(line);
    }
    return lines;
}

std::vector<json> pastedBlocks(const json& visio, int page) {
    std::vector<json> blocks;
    for (const auto& shape : activeDrawing(visio).at("pages").at(page - 1).value("shapes", json::array()))
        if (shape.contains("link")) blocks.push_back(shape);
    return blocks;
}

}  // namespace cabledraw::drawing::testing
