#pragma once
// The cable journals the benchmark runs on, as excel.json states: the sheet
// "cab" with a two-row title, the header row 3 of 19 columns and the data
// rows from row 4, and the empty output sheet "tab" of the grouping.

#include <nlohmann/json.hpp>

namespace cabledraw::bench {

enum class Heights {
    Uniform,  // every row 15 points
    Mixed,    // every tenth data row 30 points, the others 15
};

struct JournalShape {
    int rows = 0;
    Heights heights = Heights::Uniform;
    int pairs = 0;  // distinct pairs in D and E; 0: rows/10, at most 1,000
};

// Data rows i = 0 .. rows-1 (sheet row 4 + i) hold: A the running number;
// B the cable mark, unique but for a run of four equal marks every 200 rows
// (the merge column); D and E the grouping's pair, `pairs` distinct pairs;
// I the value 1; U (column 19 + 2) the row key, rows/20
// distinct keys up to 500.
nlohmann::json journal(const JournalShape& shape);

}  // namespace cabledraw::bench
