#include "journal.h"

#include <algorithm>
#include <string>

namespace cabledraw::bench {

namespace {

constexpr int kColumns = 19;
constexpr int kFirstDataRow = 4;
const double kWidths[kColumns] = {4.5, 9, 24, 8, 24, 8, 14, 8.5, 6, 6.5, 6.5, 15, 9, 6.5, 6, 8.5, 5.5, 16, 14.18};

std::string letters(int column) {
    std::string text;
    for (; column > 0; column = (column - 1) / 26) text.insert(text.begin(), static_cast<char>('A' + (column - 1) % 26));
    return text;
}

std::string at(int column, int row) { return letters(column) + std::to_string(row); }

}  // namespace

nlohmann::json journal(const JournalShape& shape) {
    const int pairs = shape.pairs > 0 ? shape.pairs : std::clamp(shape.rows / 10, 1, 1000);
    const int rowKeys = std::clamp(shape.rows / 20, 1, 500);

    nlohmann::json cells = nlohmann::json::object();
    nlohmann::json widths = nlohmann::json::object();
    cells["A1"] = "Кабельный журнал";
    for (int c = 1; c <= kColumns; ++c) {
        cells[at(c, 3)] = std::to_string(c);
        widths[letters(c)] = kWidths[c - 1];
    }
    nlohmann::json heights = nlohmann::json::object();
    for (int i = 0; i < shape.rows; ++i) {
        const int row = kFirstDataRow + i;
        const int mark = i % 200 < 4 ? i - i % 200 : i;
        const int pair = i % pairs;
        cells[at(1, row)] = std::to_string(i + 1);
        cells[at(2, row)] = "К-" + std::to_string(mark);
        cells[at(4, row)] = "Ш" + std::to_string(pair / 10);
        cells[at(5, row)] = "Р" + std::to_string(pair % 10);
        cells[at(9, row)] = "1";
        cells[at(kColumns + 2, row)] = "П" + std::to_string(i % rowKeys);
        if (shape.heights == Heights::Mixed && i % 10 == 9) heights[std::to_string(row)] = 30;
    }

    nlohmann::json cab = {{"name", "cab"},        {"defaultRowHeight", 15}, {"columnWidths", widths},
                          {"rowHeights", heights}, {"cells", cells},        {"selection", "A1"},
                          {"activeCell", "A1"}};
    nlohmann::json tab = {{"name", "tab"}, {"cells", nlohmann::json::object()}};
    return {{"workbook", {{"name", "journal.xlsx"}, {"activeSheet", "cab"}, {"sheets", {cab, tab}}}}};
}

}  // namespace cabledraw::bench
