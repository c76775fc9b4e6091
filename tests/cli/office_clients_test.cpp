// Workbooks saved after the commands, judged by programs we did not write:
// LibreOffice recalculates the summary ("Группировать") and exports every
// sheet, openpyxl reads the merges and widths ("Старт", "подбор") and the
// parts kept. Fixtures: tests/xlsx/fixtures (made by openpyxl and
// LibreOffice).

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "program_run.h"
#include "sim/json/excel_state_json.h"
#include "sim/xlsx/workbook_file.h"
#include "support/file_bytes.h"
#include "support/libre_office.h"
#include "support/shell_command.h"

namespace cabledraw::cli::testing {
namespace {

using cabledraw::testing::outputOf;
using cabledraw::testing::readFile;
using cabledraw::testing::Stderr;

const std::filesystem::path kSource(CABLEDRAW_SOURCE_DIR);
const char* const kProducers[] = {"small-openpyxl.xlsx", "small-calc.xlsx"};

std::string fixture(const std::string& name) { return readFile(kSource / "tests/xlsx/fixtures" / name); }

// Every sheet of each workbook as CSV, by one LibreOffice run with a
// profile of its own that recalculates every formula on load.
void exportSheetsByLibreOffice(const std::vector<std::filesystem::path>& files, const std::filesystem::path& out) {
    const auto profile = out / "profile";
    std::filesystem::create_directories(profile / "user");
    std::ofstream(profile / "user" / "registrymodifications.xcu")
        << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<oor:items xmlns:oor=\"http://openoffice.org/2001/registry\" "
           "xmlns:xs=\"http://www.w3.org/2001/XMLSchema\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">"
           "<item oor:path=\"/org.openoffice.Office.Calc/Formula/Load\"><prop oor:name=\"OOXMLRecalcMode\" "
           "oor:op=\"fuse\"><value>0</value></prop></item></oor:items>\n";
    cabledraw::testing::convertByLibreOffice(
        files, cabledraw::testing::kEverySheetAsCsv, out, profile);
}

std::vector<std::vector<std::string>> readCsv(const std::filesystem::path& file) {
    std::vector<std::vector<std::string>> rows;
    std::istringstream lines(readFile(file));
    for (std::string line; std::getline(lines, line);) {
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (size_t i = 0; i < line.size(); ++i) {
            const char c = line[i];
            if (c == '"' && quoted && i + 1 < line.size() && line[i + 1] == '"') fields.back() += '"', ++i;
            else if (c == '"') quoted = !quoted;
            else if (c == ',' && !quoted) fields.emplace_back();
            else fields.back() += c;
        }
        rows.push_back(fields);
    }
    return rows;
}

TEST(OfficeClients, LibreOfficeSumsTheSummaryAsTheDataSays) {
    ProgramFolder folder;
    std::vector<std::filesystem::path> saved;
    for (const char* name : kProducers) {
        folder.write(name, fixture(name));
        const auto result = folder.run({"--headless", "--workbook", name, "--locale", "ru_RU", "--click", "Группировать"});
        ASSERT_EQ(result.status, 0) << result.err;
        saved.push_back(folder.path() / name);
    }
    const auto out = folder.path() / "csv";
    exportSheetsByLibreOffice(saved, out);

    // The sums from the data: column I over the rows of each pair (D, E)
    // and row key U.
    const auto data = nlohmann::json::parse(fixture("small-journal.json"))["workbook"]["sheets"][0]["cells"];
    std::map<std::string, double> expected;
    for (int row = 4; data.contains("D" + std::to_string(row)); ++row) {
        const auto at = [&](const char* col) { return data[col + std::to_string(row)].get<std::string>(); };
        expected[at("D") + "|" + at("E") + "|" + at("U")] += std::stod(at("I"));
    }
    for (const char* name : kProducers) {
        SCOPED_TRACE(name);
        const std::string stem = std::filesystem::path(name).stem().string();
        const auto tab = readCsv(out / (stem + "-tab.csv"));
        ASSERT_GE(tab.size(), 3u);
        int cells = 0;
        double total = 0;
        for (size_t r = 2; r < tab.size(); ++r) {
            for (size_t c = 1; c < tab[r].size() && c < tab[0].size(); ++c) {
                const std::string key = tab[0][c] + "|" + tab[1][c] + "|" + tab[r][0];
                const double sum = expected.contains(key) ? expected.at(key) : 0;
                EXPECT_NEAR(std::stod(tab[r][c]), sum, 1e-9) << key;
                total += std::stod(tab[r][c]);
                ++cells;
            }
        }
        EXPECT_EQ(cells, 3 * 2) << "three pairs, two row keys";
        EXPECT_NEAR(total, 145 + 12.5 + 30 + 7 + 0.5 + 4, 1e-9);
    }
}

// The model of a workbook as our reader gives it, as excel.json.
std::string asExcelState(const std::string& name) {
    sim::excel::ExcelState state;
    state.workbook = sim::xlsx::WorkbookFile::fromBytes(fixture(name), name)->workbook();
    state.workbooks = {state.workbook};
    return sim::json::writeExcelState(state).dump();
}

TEST(OfficeClients, OpenpyxlReadsTheMergesAndWidthsTheCommandsMade) {
    for (const char* name : kProducers) {
        SCOPED_TRACE(name);
        // The same commands on the same model kept as excel.json: what they
        // made there is what the saved workbook must show.
        ProgramFolder folder;
        std::filesystem::create_directory(folder.path() / "office");
        folder.write("office/excel.json", asExcelState(name));
        folder.write(name, fixture(name));
        const std::vector<std::string> commands = {"--locale", "ru_RU", "--click", "Старт", "--click", "подбор"};
        std::vector<std::string> onJson = {"--headless", "--office", "office"};
        std::vector<std::string> onFile = {"--headless", "--workbook", name};
        onJson.insert(onJson.end(), commands.begin(), commands.end());
        onFile.insert(onFile.end(), commands.begin(), commands.end());
        ASSERT_EQ(folder.run(onJson).status, 0);
        const auto result = folder.run(onFile);
        ASSERT_EQ(result.status, 0) << result.err;

        const auto made = nlohmann::json::parse(folder.read("office/excel.json"))["workbook"]["sheets"][0];
        const std::string back = outputOf("/usr/bin/python3 '" + (kSource / "tests/xlsx/read_back.py").string() +
                                          "' '" + (folder.path() / name).string() + "'");
        const std::string cab = back.substr(0, back.find("sheet tab"));
        std::string merged = "  merged [";
        for (const auto& block : made["merged"]) merged += (merged.back() == '[' ? "'" : ", '") + block.get<std::string>() + "'";
        EXPECT_NE(cab.find(merged + "]"), std::string::npos) << merged << "\n" << cab;
        // openpyxl's "width LETTER MIN MAX WIDTH" lines, by column.
        std::map<int, double> widths;
        std::istringstream lines(cab);
        for (std::string line; std::getline(lines, line);) {
            std::istringstream fields(line);
            std::string word, letter;
            int first = 0, last = 0;
            double width = 0;
            if (fields >> word >> letter >> first >> last >> width && word == "width")
                for (int col = first; col <= last; ++col) widths[col] = width;
        }
        for (const auto& [letters, width] : made["columnWidths"].items()) {
            int col = 0;
            for (char c : letters) col = col * 26 + (c - 'A' + 1);
            // The file's width holds the padding: ColumnWidth 8.43 is 9.140625.
            const double fileWidth = std::trunc((width.get<double>() * 7 + 5) / 7 * 256) / 256;
            ASSERT_TRUE(widths.contains(col)) << letters << "\n" << cab;
            EXPECT_NEAR(widths.at(col), fileWidth, 0.006) << letters << " (LibreOffice keeps two decimals)";
        }
    }
}

TEST(OfficeClients, WhatTheCommandsDidNotTouchIsKeptByteForByte) {
    ProgramFolder folder;
    const std::string name = "small-openpyxl.xlsx";
    folder.write(name, fixture(name));
    folder.write("before.xlsx", fixture(name));
    const auto result = folder.run({"--headless", "--workbook", name, "--locale", "ru_RU", "--click", "Группировать"});
    ASSERT_EQ(result.status, 0) << result.err;
    const auto entries = [&](const std::string& file) {
        const std::string all = outputOf("/usr/bin/python3 '" + (kSource / "tests/package/zip_entries.py").string() +
                                         "' '" + (folder.path() / file).string() + "'");
        std::map<std::string, std::string> byPart;
        std::istringstream lines(all);
        for (std::string part, rest; lines >> part && std::getline(lines, rest);) byPart[part] = rest;
        return byPart;
    };
    const auto before = entries("before.xlsx");
    const auto after = entries(name);
    for (const char* part : {"xl/styles.xml", "xl/worksheets/sheet3.xml",
                             "xl/comments/comment1.xml", "xl/drawings/commentsDrawing1.vml", "xl/theme/theme1.xml",
                             "docProps/core.xml", "[Content_Types].xml"})
        EXPECT_EQ(after.at(part), before.at(part)) << part;
    EXPECT_NE(after.at("xl/worksheets/sheet2.xml"), before.at("xl/worksheets/sheet2.xml")) << "the summary";
    const std::string names = outputOf("/usr/bin/python3 -c \"import openpyxl,sys; "
                                       "print(openpyxl.load_workbook(sys.argv[1]).defined_names['lengths'].attr_text)\" '" +
                                       (folder.path() / name).string() + "'");
    EXPECT_EQ(names, "cab!$I$4:$I$9\n");
}

}  // namespace
}  // namespace cabledraw::cli::testing
