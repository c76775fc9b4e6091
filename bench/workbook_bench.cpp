// cabledraw-workbook-bench: a journal workbook opened, "Старт" run on it and
// the changes saved into the file, each phase timed (the best of several
// runs, each on a fresh copy of the file).
//
//   cabledraw-workbook-bench --make FILE [--rows 50000]   writes the
//       benchmark's journal of that many rows (uniform heights) as a
//       workbook made by LibreOffice (samples/office/make_journal.py)
//   cabledraw-workbook-bench FILE [--repeat 5]            times FILE

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/form1.h"
#include "bench_platform.h"
#include "excel/workbook_commands.h"
#include "journal.h"
#include "sim/xlsx/workbook_file.h"

namespace cabledraw::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

int make(const fs::path& file, int rows) {
    const fs::path state = fs::temp_directory_path() / ("workbook-bench-" + std::to_string(rows) + ".json");
    std::ofstream(state) << journal({rows, Heights::Uniform}).dump();
    const std::string command = "/usr/bin/python3 '" + std::string(CABLEDRAW_SAMPLE_OFFICE) + "/make_journal.py' '" +
                                state.string() + "' '" + fs::absolute(file).string() + "'";
    const int status = std::system(command.c_str());
    fs::remove(state);
    return status == 0 ? 0 : 1;
}

int time(const fs::path& file, int repeat) {
    const fs::path copy = fs::temp_directory_path() / "workbook-bench-copy.xlsx";
    double best[4] = {0, 0, 0, 0};
    for (int run = 0; run < repeat; ++run) {
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
        const auto start = Clock::now();
        auto workbook = sim::xlsx::WorkbookFile::open(copy);
        const double load = msSince(start);
        BenchPlatform platform(sim::SimExcel::withWorkbook(workbook->workbook(), std::make_shared<sim::Clipboard>()),
                               std::chrono::microseconds{0});
        app::Form1 form;
        const auto command = Clock::now();
        excel::Command6_Click(form, platform);
        const double merge = msSince(command);
        if (platform.lastMessage != "объединение завершено" || !platform.failures.empty()) {
            std::fprintf(stderr, "Старт did not run to its end: %s\n", platform.failures.c_str());
            return 1;
        }
        const auto save = Clock::now();
        workbook->save();
        const double saved = msSince(save);
        const double all = msSince(start);
        const double phases[4] = {load, merge, saved, all};
        for (int i = 0; i < 4; ++i)
            if (run == 0 || phases[i] < best[i]) best[i] = phases[i];
    }
    fs::remove(copy);
    std::printf("%-28s %10s %10s %10s %10s\n", "workbook", "load ms", "Старт ms", "save ms", "total ms");
    std::printf("%-28s %10.1f %10.1f %10.1f %10.1f\n", file.filename().string().c_str(), best[0], best[1], best[2],
                best[3]);
    return 0;
}

}  // namespace
}  // namespace cabledraw::bench

int main(int argc, char** argv) {
    std::string make;
    std::string file;
    int rows = 50000;
    int repeat = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--make" && i + 1 < argc) make = argv[++i];
        else if (arg == "--rows" && i + 1 < argc) rows = std::atoi(argv[++i]);
        else if (arg == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
        else if (file.empty() && arg[0] != '-') file = arg;
        else {
            std::fprintf(stderr, "usage: cabledraw-workbook-bench --make FILE [--rows N] | FILE [--repeat N]\n");
            return 2;
        }
    }
    if (!make.empty()) return cabledraw::bench::make(make, rows);
    if (file.empty()) {
        std::fprintf(stderr, "usage: cabledraw-workbook-bench --make FILE [--rows N] | FILE [--repeat N]\n");
        return 2;
    }
    return cabledraw::bench::time(file, repeat);
}
