// cabledraw-workbook-bench: a journal workbook opened, a command run on it
// and the changes saved into the file, each phase timed (the best of
// several runs, each on a fresh copy of the file), with the process's peak
// memory. Formulas are worked out by the program's own engine, so that a
// command's save stores their values as the program's does.
//
//   cabledraw-workbook-bench --make FILE [--rows 50000] [--pairs N]
//       [--filled-down]   writes the benchmark's journal of that many rows
//       (uniform heights; N distinct pairs for "Группировать") as a
//       workbook made by LibreOffice (samples/office/make_journal.py);
//       with --filled-down its column J then holds =A*2 over every data
//       row as Excel saves a filled-down column, one shared formula with
//       its stored values (bench/fill_down.py)
//   cabledraw-workbook-bench FILE [--repeat 5] [--command CAPTION]   times
//       FILE under "Старт" (the default), "Группировать", "считать" or
//       "открыть" (load alone)

#include <sys/resource.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/form1.h"
#include "bench_platform.h"
#include "excel/workbook_commands.h"
#include "journal.h"
#include "sim/excel/engine/ixion_engine.h"
#include "sim/xlsx/workbook_file.h"

namespace cabledraw::bench {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double peakMegabytes() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024;
}

struct Command {
    std::string caption;
    std::function<void(app::Form1&, platform::Platform&)> handler;  // none: load and save alone
    std::string expectedMessage;
};

const Command* command(const std::string& caption) {
    static const Command commands[] = {
        {"Старт", excel::Command6_Click, "объединение завершено"},
        {"Группировать", excel::Command3_Click, "операция завершена"},
        {"считать", excel::Command7_Click, ""},
        {"открыть", nullptr, ""},
    };
    for (const Command& c : commands)
        if (c.caption == caption) return &c;
    return nullptr;
}

int make(const fs::path& file, int rows, int pairs, bool filledDown) {
    const fs::path state = fs::temp_directory_path() / ("workbook-bench-" + std::to_string(rows) + ".json");
    std::ofstream(state) << journal({rows, Heights::Uniform, pairs}).dump();
    const std::string command = "/usr/bin/python3 '" + std::string(CABLEDRAW_SAMPLE_OFFICE) + "/make_journal.py' '" +
                                state.string() + "' '" + fs::absolute(file).string() + "'";
    const int status = std::system(command.c_str());
    fs::remove(state);
    if (status != 0) return 1;
    if (!filledDown || rows < 1) return 0;
    const std::string fill = "/usr/bin/python3 '" + std::string(CABLEDRAW_BENCH_DIR) + "/fill_down.py' '" +
                             fs::absolute(file).string() + "' 4 " + std::to_string(3 + rows);
    return std::system(fill.c_str()) == 0 ? 0 : 1;
}

int time(const fs::path& file, int repeat, const Command& run) {
    const fs::path copy = fs::temp_directory_path() / ("workbook-bench-copy-" + std::to_string(getpid()) + ".xlsx");
    double best[4] = {0, 0, 0, 0};
    for (int pass = 0; pass < repeat; ++pass) {
        fs::copy_file(file, copy, fs::copy_options::overwrite_existing);
        const auto start = Clock::now();
        auto workbook = sim::xlsx::WorkbookFile::open(copy);
        const double load = msSince(start);
        auto excel = sim::SimExcel::withWorkbook(workbook->workbook(), std::make_shared<sim::Clipboard>());
        excel->useFormulaEngine(sim::excel::engine::makeIxionEngine());
        BenchPlatform platform(std::move(excel), std::chrono::microseconds{0});
        app::Form1 form;
        const auto command = Clock::now();
        if (run.handler) run.handler(form, platform);
        const double commanded = msSince(command);
        if (platform.lastMessage != run.expectedMessage || !platform.failures.empty()) {
            std::fprintf(stderr, "%s did not run to its end: %s\n", run.caption.c_str(), platform.failures.c_str());
            return 1;
        }
        const auto save = Clock::now();
        workbook->save();
        const double saved = msSince(save);
        const double all = msSince(start);
        const double phases[4] = {load, commanded, saved, all};
        for (int i = 0; i < 4; ++i)
            if (pass == 0 || phases[i] < best[i]) best[i] = phases[i];
    }
    std::printf("%-28s %-13s %10s %10s %10s %10s %8s\n", "workbook", "command", "load ms", "command ms", "save ms",
                "total ms", "peak MB");
    std::printf("%-28s %-13s %10.1f %10.1f %10.1f %10.1f %8.0f\n", file.filename().string().c_str(),
                run.caption.c_str(), best[0], best[1], best[2], best[3], peakMegabytes());
    fs::remove(copy);
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: cabledraw-workbook-bench --make FILE [--rows N] [--pairs N] [--filled-down] | FILE [--repeat N] "
                 "[--command Старт|Группировать|считать|открыть]\n");
    return 2;
}

}  // namespace
}  // namespace cabledraw::bench

int main(int argc, char** argv) {
    std::string make;
    std::string file;
    std::string caption = "Старт";
    int rows = 50000;
    int pairs = 0;
    bool filledDown = false;
    int repeat = 5;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--make" && i + 1 < argc) make = argv[++i];
        else if (arg == "--rows" && i + 1 < argc) rows = std::atoi(argv[++i]);
        else if (arg == "--pairs" && i + 1 < argc) pairs = std::atoi(argv[++i]);
        else if (arg == "--filled-down") filledDown = true;
        else if (arg == "--repeat" && i + 1 < argc) repeat = std::max(1, std::atoi(argv[++i]));
        else if (arg == "--command" && i + 1 < argc) caption = argv[++i];
        else if (file.empty() && arg[0] != '-') file = arg;
        else return cabledraw::bench::usage();
    }
    if (!make.empty()) return cabledraw::bench::make(make, rows, pairs, filledDown);
    const auto* command = cabledraw::bench::command(caption);
    if (file.empty() || !command) return cabledraw::bench::usage();
    return cabledraw::bench::time(file, repeat, *command);
}
