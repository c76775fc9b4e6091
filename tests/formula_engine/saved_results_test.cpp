// The results a saved workbook stores: each formula's value as the engine
// works it out after a change, and no result that a change made stale or
// that the engine could only guess, as openpyxl reads them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "automation/variant.h"
#include "sim/clipboard.h"
#include "sim/excel/engine/ixion_engine.h"
#include "sim/excel/sim_excel.h"
#include "sim/xlsx/workbook_file.h"
#include "support/file_bytes.h"
#include "support/shell_command.h"

namespace cabledraw::sim::testing {
namespace {

namespace fs = std::filesystem;

const fs::path kFixture = fs::path(CABLEDRAW_SOURCE_DIR) / "tests/xlsx/fixtures/formulas-openpyxl.xlsx";

// What openpyxl reads as the stored results of the cells of "cab".
std::string storedResults(const std::string& bytes, const std::string& cells) {
    const fs::path file = fs::temp_directory_path() / ("saved-results-" + std::to_string(::getpid()) + ".xlsx");
    std::ofstream(file, std::ios::binary) << bytes;
    const std::string read = cabledraw::testing::outputOf(
        "/usr/bin/python3 -c \"import openpyxl,sys; ws = openpyxl.load_workbook(sys.argv[1], data_only=True)['cab']; "
        "print(*[repr(ws[a].value) for a in sys.argv[2:]])\" '" + file.string() + "' " + cells,
        cabledraw::testing::Stderr::Merged);
    fs::remove(file);
    return read;
}

TEST(SavedResults, AreTheValuesAfterTheChangeAndNoneIsStaleOrGuessed) {
    auto file = xlsx::WorkbookFile::fromBytes(cabledraw::testing::readFile(kFixture), "j.xlsx");
    auto excel = SimExcel::withWorkbook(file->workbook(), std::make_shared<Clipboard>());
    excel->useFormulaEngine(excel::engine::makeIxionEngine());
    const auto app = excel->application();
    const auto put = [&](const char* address, const char* formula) {
        app->object("Range", {automation::Variant(address)})->put("Formula", automation::Variant(formula));
    };

    put("Q4", "50");            // K4 is =J4+Q4, K8 sums K4:K7
    const std::string first = file->changedBytes();
    EXPECT_EQ(storedResults(first, "K4 K5 K8 R4"), "195 14 248.25 3\n");
    file->saved(first);

    put("M4", "=ABS(-1)");      // a function the engine lacks: no result stored
    put("J5", "=Q5*2");        // a formula that replaced a constant
    const std::string second = file->changedBytes();
    EXPECT_EQ(storedResults(second, "M4 J5 K5 K8"), "None 3 4.5 238.75\n");
}

}  // namespace
}  // namespace cabledraw::sim::testing
