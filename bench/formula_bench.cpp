// cabledraw-formula-bench: what working out formulas costs the simulated
// Excel on a journal of many rows, each phase timed (the best of several
// runs, each on a fresh copy of the workbook):
//   stored    every result known, as in a file Excel or LibreOffice saved:
//             the check that nothing is to be calculated
//   none      no result known, as in a file a script wrote: all calculated
//   changed   one input changed in a workbook whose results are known:
//             the formulas it reaches calculated again
//   summary   the grouping's one-cell array formulas over the journal
//
//   cabledraw-formula-bench [--rows 50000] [--repeat 3] [--summary-cells 20]
//
// Every data row holds "=I4*2" in K and "=K4+1" in L.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

#include "journal.h"
#include "sim/excel/engine/ixion_engine.h"
#include "sim/json/excel_state_json.h"
#include "sim/excel/formula_engine.h"
#include "sim/excel/sheet.h"

namespace cabledraw::bench {
namespace {

using Clock = std::chrono::steady_clock;
using sim::excel::Workbook;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::shared_ptr<Workbook> formulaJournal(int rows, int summaryCells) {
    nlohmann::json state = journal({rows, Heights::Uniform});
    auto& sheets = state["workbook"]["sheets"];
    for (int row = 4; row < 4 + rows; ++row) {
        sheets[0]["cells"]["K" + std::to_string(row)] = "=I" + std::to_string(row) + "*2";
        sheets[0]["cells"]["L" + std::to_string(row)] = "=K" + std::to_string(row) + "+1";
    }
    const std::string last = std::to_string(rows + 4);
    for (int i = 0; i < summaryCells; ++i) {
        const std::string row = std::to_string(3 + i);
        sheets[1]["cells"]["A" + row] = "П" + std::to_string(i);
        sheets[1]["arrays"]["B" + row] = "=SUM(IF(cab!R4C4:R" + last + "C4=R1C,IF(cab!R4C5:R" + last +
                                         "C5=R2C,IF(cab!R4C21:R" + last + "C21=RC1,cab!R4C9:R" + last +
                                         "C9,0),0),0))";
    }
    sheets[1]["cells"]["B1"] = "Ш0";
    sheets[1]["cells"]["B2"] = "Р0";
    auto workbook = sim::json::readExcelState(state).workbook;
    workbook->engine = sim::excel::engine::makeIxionEngine();
    return workbook;
}

size_t knownValues(const Workbook& workbook) {
    size_t known = 0;
    for (const auto& sheet : workbook.sheets) known += sheet->values.size() + sheet->refusedValues.size();
    return known;
}

}  // namespace
}  // namespace cabledraw::bench

int main(int argc, char** argv) {
    using namespace cabledraw::bench;
    int rows = 50000;
    int repeat = 3;
    int summaryCells = 20;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--rows" && i + 1 < argc) rows = std::atoi(argv[++i]);
        else if (arg == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--summary-cells" && i + 1 < argc) summaryCells = std::atoi(argv[++i]);
        else {
            std::fprintf(stderr, "usage: cabledraw-formula-bench [--rows N] [--repeat N] [--summary-cells N]\n");
            return 2;
        }
    }
    const auto calculated = [&](bool summary) {
        auto workbook = formulaJournal(rows, summary ? summaryCells : 0);
        cabledraw::sim::excel::updateValues(*workbook);
        return workbook;
    };
    struct Phase {
        const char* name;
        std::function<std::shared_ptr<cabledraw::sim::excel::Workbook>()> prepare;
        std::function<void(cabledraw::sim::excel::Workbook&)> before;
    };
    const Phase phases[] = {
        {"stored", [&] { auto w = calculated(false); w->calculated = false; return w; }, nullptr},
        {"none", [&] { return formulaJournal(rows, 0); }, nullptr},
        {"changed", [&] { return calculated(false); },
         [](cabledraw::sim::excel::Workbook& w) { w.sheets[0]->setFormula({10, 9}, "5"); }},
        {"summary", [&] { return formulaJournal(rows, summaryCells); }, nullptr},
    };
    std::printf("%-10s %10s %12s\n", "phase", "ms", "values");
    for (const Phase& phase : phases) {
        double best = 0;
        size_t values = 0;
        for (int run = 0; run < repeat; ++run) {
            auto workbook = phase.prepare();
            if (phase.before) phase.before(*workbook);
            const auto start = Clock::now();
            cabledraw::sim::excel::updateValues(*workbook);
            const double ms = msSince(start);
            if (run == 0 || ms < best) best = ms;
            values = knownValues(*workbook);
        }
        std::printf("%-10s %10.1f %12zu\n", phase.name, best, values);
    }
    return 0;
}
