// Drawings kept as files: a run that draws the sample journal into a
// .vsdx, a later run that updates it after the journal grew by a page, and
// what LibreOffice Draw and vsd2raw make of both.

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "program_run.h"
#include "sim/package/package.h"
#include "sim/vsdx/visio_files.h"
#include "support/file_bytes.h"
#include "support/libre_office.h"
#include "support/shell_command.h"

namespace cabledraw::cli::testing {
namespace {

namespace fs = std::filesystem;
using cabledraw::testing::readFile;
using nlohmann::json;

// Its stdout and stderr as one, so a failure's message shows what the program complained of.
std::string shell(const std::string& command) {
    return cabledraw::testing::runCommand(command, cabledraw::testing::Stderr::Merged).out;
}

// The program beside the shipped template and stencil, and the sample
// journal as the running Excel (no visio.json: the drawing lives in files).
class DrawingFileRun : public ::testing::Test {
protected:
    void SetUp() override {
        folder_.write("velmora.vst", readFile(fs::path(CABLEDRAW_SOURCE_DIR) / "samples/office/velmora.vst"));
        folder_.write("orvanta.vssx", readFile(fs::path(CABLEDRAW_BINARY).parent_path() / "orvanta.vssx"));
        excel_ = json::parse(readFile(fs::path(CABLEDRAW_SOURCE_DIR) / "samples/office/excel.json"));
        writeJournal();
    }

    void writeJournal() { folder_.write("office/excel.json", excel_.dump()); }

    // The rows from..to copied below the table's last row.
    void growJournal(int from, int to, int lastRow) {
        auto& cells = excel_["workbook"]["sheets"][0]["cells"];
        const std::regex address("([A-Z]+)([0-9]+)");
        json added = json::object();
        for (const auto& [key, value] : cells.items()) {
            std::smatch parts;
            if (!std::regex_match(key, parts, address)) continue;
            const int row = std::stoi(parts[2]);
            if (row >= from && row <= to) added[parts[1].str() + std::to_string(row - from + lastRow + 1)] = value;
        }
        cells.update(added);
        writeJournal();
    }

    RunResult draw(const std::vector<std::string>& more) {
        std::vector<std::string> args = {"--headless", "--office", (folder_.path() / "office").string(), "--locale",
                                         "ru_RU", "--drawing", drawing().string()};
        args.insert(args.end(), more.begin(), more.end());
        args.push_back("--click");
        args.push_back("Нарисовать");
        return folder_.run(args);
    }

    fs::path drawing() const { return folder_.path() / "journal.vsdx"; }

    std::shared_ptr<sim::visio::Document> open(const fs::path& file) const {
        return sim::vsdx::openDocumentFile(file, sim::visio::Document::Kind::Drawing, "journal.vsdx");
    }

    ProgramFolder folder_;
    json excel_;
};

struct PageContents {
    int masters = 0;
    std::vector<std::string> blocks;  // their ranges
};

std::vector<PageContents> contents(const sim::visio::Document& drawing) {
    std::vector<PageContents> pages;
    for (const auto& page : drawing.pages) {
        PageContents c;
        for (const auto& shape : page->shapes) {
            if (!shape->master.empty()) ++c.masters;
            if (shape->type == 4) c.blocks.push_back(shape->link ? shape->link->range : "");
        }
        pages.push_back(c);
    }
    return pages;
}

TEST_F(DrawingFileRun, CreatesTheDrawingThenUpdatesItAfterTheJournalGrewByAPage) {
    const auto created = draw({});
    ASSERT_EQ(created.status, 0) << created.err;
    EXPECT_NE(created.out.find("drawing: " + drawing().string()), std::string::npos) << created.out;
    EXPECT_FALSE(folder_.has("office/visio.json"));
    const auto first = contents(*open(drawing()));
    ASSERT_EQ(first.size(), 4u);
    for (const auto& page : first) {
        EXPECT_EQ(page.masters, 2);
        EXPECT_EQ(page.blocks.size(), 2u);
    }
    fs::copy_file(drawing(), folder_.path() / "created.vsdx");

    growJournal(4, 50, 153);
    const auto updated = draw({"--set", "Option1(2)=1"});
    ASSERT_EQ(updated.status, 0) << updated.err;
    const auto second = contents(*open(drawing()));
    ASSERT_EQ(second.size(), 5u);
    for (size_t k = 0; k < second.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        EXPECT_EQ(second[k].masters, 2);       // kept, or dropped on the new page
        ASSERT_EQ(second[k].blocks.size(), 2u);  // the old blocks replaced
        EXPECT_EQ(second[k].blocks[0], "A1:S2");
    }
    EXPECT_EQ(second[0].blocks[1], first[0].blocks[1]);
    EXPECT_NE(second[4].blocks[1], first[3].blocks[1]);

    // Programs we did not write open both.
    for (const char* name : {"created.vsdx", "journal.vsdx"}) {
        const std::string raw = shell("vsd2raw '" + (folder_.path() / name).string() + "' >/dev/null; echo status=$?");
        EXPECT_NE(raw.find("status=0"), std::string::npos) << name << ": " << raw;
    }
    const fs::path lo = folder_.path().parent_path() / "lo";
    cabledraw::testing::convertByLibreOffice({folder_.path() / "created.vsdx", drawing()}, "pdf", lo, lo / "profile");
    for (const auto& [name, pages] : {std::pair{"created.pdf", "4"}, std::pair{"journal.pdf", "5"}}) {
        const std::string info = shell("pdfinfo '" + (lo / name).string() + "'");
        EXPECT_NE(info.find(std::string("Pages:           ") + pages), std::string::npos) << name << ": " << info;
        EXPECT_NE(info.find("1190.55 x 841.89 pts (A3)"), std::string::npos) << name << ": " << info;
    }
}

// A drawing whose blocks are a shape per cell, borders and all, as the
// writer made them before a block's borders became one shape's geometry:
// the file beside this test, drawn from samples/office/excel.json at
// commit 42fb107 by `cabledraw --headless --office office --locale ru_RU
// --drawing journal.vsdx --click Нарисовать` (velmora.vst and orvanta.vssx
// beside it). Update mode finds its blocks and replaces them.
TEST_F(DrawingFileRun, UpdatesADrawingWhoseBlocksAreAShapePerCell) {
    fs::copy_file(fs::path(CABLEDRAW_SOURCE_DIR) / "tests/cli/journal_blocks_cell_shapes.vsdx", drawing());
    const auto before = contents(*open(drawing()));
    ASSERT_EQ(before.size(), 4u);

    growJournal(4, 50, 153);
    const auto updated = draw({"--set", "Option1(2)=1"});
    ASSERT_EQ(updated.status, 0) << updated.err;
    const auto reopened = open(drawing());
    const auto after = contents(*reopened);
    ASSERT_EQ(after.size(), 5u);
    for (size_t k = 0; k < after.size(); ++k) {
        SCOPED_TRACE("page " + std::to_string(k + 1));
        EXPECT_EQ(after[k].masters, 2);
        ASSERT_EQ(after[k].blocks.size(), 2u);
        EXPECT_EQ(after[k].blocks[0], "A1:S2");
        // Each block in the new form: its cells' texts, then its borders.
        for (const auto& shape : reopened->pages[k]->shapes) {
            if (shape->type != 4) continue;
            const auto& cells = shape->look.subShapes;
            ASSERT_FALSE(cells.empty());
            EXPECT_EQ(cells.back().look.geometry.size(), 1u);
            for (size_t i = 0; i + 1 < cells.size(); ++i) EXPECT_TRUE(cells[i].look.geometry.empty());
        }
    }
    EXPECT_EQ(after[0].blocks[1], before[0].blocks[1]);
    const std::string raw = shell("vsd2raw '" + drawing().string() + "' >/dev/null; echo status=$?");
    EXPECT_NE(raw.find("status=0"), std::string::npos) << raw;
}

// The sample journal's own properties in its title blocks, as LibreOffice
// Draw shows the drawing and as our PDF does; its rows fit above them.
TEST_F(DrawingFileRun, TheJournalsPropertiesShowInItsTitleBlocksInLibreOfficeAndInOurPdf) {
    folder_.write("work/journal.xlsx", readFile(fs::path(CABLEDRAW_SOURCE_DIR) / "samples/office/journal.xlsx"));
    const fs::path work = folder_.path() / "work";
    const auto result = folder_.run({"--headless", "--workbook", (work / "journal.xlsx").string(), "--locale", "ru_RU",
                                     "--click", "Нарисовать", "--render", (work / "ours").string()});
    ASSERT_EQ(result.status, 0) << result.err;
    EXPECT_EQ(result.err.find("основную надпись"), std::string::npos) << result.err;
    const fs::path lo = folder_.path().parent_path() / "lo";
    cabledraw::testing::convertByLibreOffice({work / "journal.vsdx"}, "pdf", lo, lo / "profile");
    for (const fs::path& pdf : {lo / "journal.pdf", work / "ours" / "drawing.pdf"}) {
        SCOPED_TRACE(pdf);
        const auto page = [&](int k) {
            return shell("pdftotext -enc UTF-8 -f " + std::to_string(k) + " -l " + std::to_string(k) + " '" +
                         pdf.string() + "' -");
        };
        const std::string first = page(1), second = page(2);
        for (const char* text : {"ВЛМ-0421-ЭМ.КЖ", "Кабельный журнал", "ООО «Орванта»"})
            EXPECT_NE(first.find(text), std::string::npos) << text;
        EXPECT_NE(second.find("ВЛМ-0421-ЭМ.КЖ"), std::string::npos);
        EXPECT_EQ(second.find("Кабельный журнал"), std::string::npos);
    }
}

// Without --drawing the drawing goes beside the workbook, never over a file.
TEST_F(DrawingFileRun, WithoutADrawingFileTheDrawingGoesBesideTheWorkbook) {
    folder_.write("work/journal.xlsx", readFile(fs::path(CABLEDRAW_SOURCE_DIR) / "samples/office/journal.xlsx"));
    folder_.write("work/journal.vsdx", "someone else's");
    const fs::path workbook = folder_.path() / "work" / "journal.xlsx";
    for (const char* expected : {"journal (2).vsdx", "journal (3).vsdx"}) {
        const auto result =
            folder_.run({"--headless", "--workbook", workbook.string(), "--locale", "ru_RU", "--click", "Нарисовать"});
        ASSERT_EQ(result.status, 0) << result.err;
        const fs::path saved = workbook.parent_path() / expected;
        EXPECT_NE(result.out.find("drawing: " + saved.string() + "\n"), std::string::npos) << result.out;
        EXPECT_EQ(open(saved)->pages.size(), 4u);
    }
    EXPECT_EQ(folder_.read("work/journal.vsdx"), "someone else's");
}

TEST_F(DrawingFileRun, ABadDrawingFileStopsTheRunNamingItAndLosesNothing) {
    ASSERT_EQ(draw({}).status, 0);
    const std::string excelState = folder_.read("office/excel.json");
    auto package = sim::package::Package::fromBytes(folder_.read("journal.vsdx"));
    package.remove(std::string(sim::package::kContentTypesPart));
    const struct {
        std::string bytes;
        const char* reason;
    } cases[] = {{"{\"pages\": 1}", "not a drawing package"}, {package.toBytes(), "no [Content_Types].xml"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.reason);
        folder_.write("journal.vsdx", c.bytes);
        const auto result = draw({"--set", "Option1(2)=1"});
        EXPECT_EQ(result.status, 2);
        EXPECT_NE(result.err.find("journal.vsdx"), std::string::npos) << result.err;
        EXPECT_NE(result.err.find(c.reason), std::string::npos) << result.err;
        EXPECT_EQ(result.out, "") << "no command ran";
        EXPECT_EQ(folder_.read("journal.vsdx"), c.bytes);
        EXPECT_EQ(folder_.read("office/excel.json"), excelState);
    }
}

// Create mode makes a new drawing to go over the file: the old one is not
// read, so a file no reader would take is replaced as a good one is, by the
// same drawing.
TEST_F(DrawingFileRun, CreateModeReplacesTheDrawingFileWithoutReadingIt) {
    ASSERT_EQ(draw({}).status, 0);
    const auto first = contents(*open(drawing()));
    for (const std::string& old : {folder_.read("journal.vsdx"), std::string("{\"pages\": 1}")}) {
        folder_.write("journal.vsdx", old);
        const auto again = draw({});
        ASSERT_EQ(again.status, 0) << again.err;
        const auto drawn = contents(*open(drawing()));
        ASSERT_EQ(drawn.size(), first.size());
        for (size_t k = 0; k < drawn.size(); ++k) {
            EXPECT_EQ(drawn[k].masters, first[k].masters) << "page " << k + 1;
            EXPECT_EQ(drawn[k].blocks, first[k].blocks) << "page " << k + 1;
        }
    }
}

// The drawing is saved all the same, and the run does not say it succeeded.
TEST_F(DrawingFileRun, ARenderingThatCannotBeWrittenFailsTheRun) {
    folder_.write("blocked", "a file where the folder would go");
    const auto result = draw({"--render", (folder_.path() / "blocked").string()});
    EXPECT_EQ(result.status, 1);
    EXPECT_NE(result.err.find("error: --render: "), std::string::npos) << result.err;
    EXPECT_NE(result.out.find("drawing: " + drawing().string()), std::string::npos) << result.out;
    EXPECT_EQ(folder_.read("blocked"), "a file where the folder would go");
}

TEST_F(DrawingFileRun, AStencilWithoutItsMastersPartIsRefusedNamingThePart) {
    folder_.write("bad.vssx", readFile(drawing().parent_path() / "velmora.vst"));
    const auto result = draw({"--stencil", (folder_.path() / "bad.vssx").string()});
    EXPECT_EQ(result.status, 2);
    EXPECT_NE(result.err.find("bad.vssx"), std::string::npos) << result.err;
    EXPECT_FALSE(folder_.has("journal.vsdx"));
}

}  // namespace
}  // namespace cabledraw::cli::testing
