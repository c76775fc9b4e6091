// Changes saved into workbooks of real producers, read back by openpyxl;
// every part not changed kept byte for byte.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <sstream>
#include <set>

#include "platform/document_guard.h"
#include "platform/file_commit.h"
#include "sim/package/package.h"
#include "sim/package/xml_part.h"
#include "sim/xlsx/workbook_file.h"
#include "sim/xlsx/xlsx_error.h"
#include "xlsx/xlsx_fixture.h"

namespace cabledraw::sim::xlsx {
namespace {

using excel::Block;
using testing::fixture;

bool has(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The lines of `entries` (zip_entries.py) naming these parts.
std::string entriesOf(const std::string& entries, std::initializer_list<const char*> parts) {
    std::string kept;
    std::istringstream lines(entries);
    for (std::string line; std::getline(lines, line);)
        for (const char* part : parts)
            if (line.rfind(std::string(part) + " ", 0) == 0) kept += line + "\n";
    return kept;
}

TEST(WorkbookWrite, NothingChangedWritesTheSameFile) {
    const auto file = WorkbookFile::fromBytes(fixture("journal-calc.xlsx"), "journal.xlsx");
    EXPECT_FALSE(file->changed());
    EXPECT_EQ(file->changedBytes(), fixture("journal-calc.xlsx"));
}

TEST(WorkbookWrite, EnteredTextsAsExcelEntersThem) {
    for (const char* name : {"journal-openpyxl.xlsx", "journal-calc.xlsx"}) {
        SCOPED_TRACE(name);
        const auto file = WorkbookFile::fromBytes(fixture(name), name);
        excel::Sheet& cab = *file->workbook()->sheets[0];
        cab.setFormula({9, 1}, "42");
        cab.setFormula({9, 2}, "-1.5E3");
        cab.setFormula({9, 3}, "true");
        cab.setFormula({9, 4}, "  spaced text ");
        cab.setFormula({9, 5}, "_x0041_ and a\rreturn");
        cab.setFormula({9, 6}, "=SUM(C4:C7)");
        cab.setArrayFormula({10, 2}, "=SUM(IF(cab!R4C1:R7C1>R9C1-40,1,0))");
        cab.setFormula({10, 3}, "=R4C3+RC[-1]");
        cab.setFormula({4, 8}, "");   // H4, a formula, cleared
        cab.setFormula({1, 1}, "");   // a styled cell cleared
        EXPECT_TRUE(file->changed());
        const auto saved = testing::scratchFile("saved.xlsx");
        testing::writeFile(saved, file->changedBytes());
        const std::string all = testing::readBackByOpenpyxl(saved);
        const std::string back = all.substr(0, all.find("sheet notes"));
        for (const char* line : {"A9 42 int", "B9 -1500 int", "C9 True bool", "D9 '  spaced text ' str",
                                 "F9 '=SUM(C4:C7)' str",
                                 "C10 '=$C$4+B10' str", "B10 '=SUM(IF(cab!$A$4:$A$7>$A$9-40,1,0))' str"})
            EXPECT_TRUE(has(back, std::string("  ") + line)) << line << "\n" << back;
        EXPECT_FALSE(has(back, "  H4 ")) << back;
        EXPECT_FALSE(has(back, "  A1 ")) << back;

        const auto package = package::Package::fromBytes(file->changedBytes());
        const std::string& sheet = package.read("xl/worksheets/sheet1.xml");
        EXPECT_TRUE(has(sheet, "<c r=\"A1\" s=\"1\"/>")) << "the cleared cell keeps its style";
        EXPECT_TRUE(has(sheet, "<f t=\"array\" ref=\"B10\">SUM(IF(cab!$A$4:$A$7&gt;$A$9-40,1,0))</f></c>"));
        EXPECT_TRUE(has(sheet, "<c r=\"F9\"><f>SUM(C4:C7)</f></c>")) << "no cached value on a new formula";
        // A return and a text that reads as an escape, escaped as Excel does.
        EXPECT_TRUE(has(sheet, "<t>_x005F_x0041_ and a_x000D_return</t>"));
        EXPECT_TRUE(has(package.read("xl/workbook.xml"), "fullCalcOnLoad=\"1\""));
    }
}

TEST(WorkbookWrite, LayoutChangesAndEverythingElseKept) {
    const auto original = testing::scratchFile("original.xlsx");
    testing::writeFile(original, fixture("journal-openpyxl.xlsx"));
    const auto file = WorkbookFile::fromBytes(fixture("journal-openpyxl.xlsx"), "journal.xlsx");
    excel::Workbook& book = *file->workbook();
    excel::Sheet& cab = *book.sheets[0];
    cab.setColumnWidth({1, 5, 1, 5}, 30);  // E alone, out of the D:E range
    cab.setColumnWidth({1, 7, 1, 8}, 12);  // G:H had no <col>
    cab.setRowHeight({5, 1, 5, 1}, 22.5);
    cab.merge({5, 4, 6, 4});
    cab.selection = {3, 1, 4, 2};
    cab.activeCell = {3, 1};
    book.activate(*book.sheets[1]);
    const auto saved = testing::scratchFile("saved.xlsx");
    testing::writeFile(saved, file->changedBytes());

    const std::string back = testing::readBackByOpenpyxl(saved);
    for (const char* line : {"active notes", "width D 4 4 20.0", "width E 5 5 30.7109375", "width G 7 8 12.7109375",
                             "height 5 22.5", "merged ['A1:C1', 'D5:D6']", "selection A3 A3:B4",
                             "D5 'ЩР-1' str"})
        EXPECT_TRUE(has(back, line)) << line << "\n" << back;
    EXPECT_FALSE(has(back, "D6 ")) << "merging kept only the first content\n" << back;

    const char* untouched[] = {"xl/styles.xml", "xl/comments/comment1.xml",
                               "xl/drawings/commentsDrawing1.vml", "xl/theme/theme1.xml", "docProps/core.xml",
                               "xl/worksheets/_rels/sheet1.xml.rels", "[Content_Types].xml"};
    const std::string before = testing::zipEntries(original);
    const std::string after = testing::zipEntries(saved);
    for (const char* part : untouched) EXPECT_EQ(entriesOf(after, {part}), entriesOf(before, {part})) << part;
    const auto package = package::Package::fromBytes(file->changedBytes());
    EXPECT_TRUE(has(package.read("xl/workbook.xml"), "lengths")) << "the defined name stays";
    EXPECT_TRUE(has(package.read("xl/worksheets/sheet2.xml"), "tabSelected=\"1\""));
}

TEST(WorkbookWrite, NewElementsGoWhereTheFormatOrdersThem) {
    const auto file = WorkbookFile::fromBytes(fixture("journal-openpyxl.xlsx"), "journal.xlsx");
    excel::Sheet& notes = *file->workbook()->sheets[1];  // no <cols>, no <mergeCells>
    notes.setColumnWidth({1, 2, 1, 2}, 20);
    notes.merge({3, 1, 3, 2});
    notes.setFormula({3, 1}, "=1+1");
    const auto package = package::Package::fromBytes(file->changedBytes());
    const std::string& sheet = package.read("xl/worksheets/sheet2.xml");
    std::vector<size_t> at;
    for (const char* element : {"<sheetViews", "<sheetFormatPr", "<cols>", "<sheetData>", "<mergeCells", "<pageMargins"}) {
        at.push_back(sheet.find(element));
        EXPECT_NE(at.back(), std::string::npos) << element << "\n" << sheet;
    }
    EXPECT_TRUE(std::is_sorted(at.begin(), at.end())) << sheet;
}
// A cell holding a text of its own (spaces, as some producers leave them)
// is written over whole: no text stays beside what is entered.
TEST(WorkbookWrite, ACellsOwnTextGoesWhenItIsEntered) {
    auto source = package::Package::fromBytes(fixture("journal-calc.xlsx"));
    std::string part = source.read("xl/worksheets/sheet1.xml");
    const std::string empty = "<c r=\"B1\" s=\"1\"/>";
    ASSERT_NE(part.find(empty), std::string::npos);
    part.replace(part.find(empty), empty.size(), "<c r=\"B1\" s=\"1\"> </c>");
    source.write("xl/worksheets/sheet1.xml", part);
    const auto file = WorkbookFile::fromBytes(source.toBytes(), "journal.xlsx");
    file->workbook()->sheets[0]->setFormula({1, 2}, "5");
    const auto package = package::Package::fromBytes(file->changedBytes());
    EXPECT_TRUE(has(package.read("xl/worksheets/sheet1.xml"), "<c r=\"B1\" s=\"1\"><v>5</v></c>"));
}

// Excel refuses a row whose cells are out of column order.
TEST(WorkbookWrite, CellsAddedAndRemovedKeepTheirRowsInColumnOrder) {
    const auto file = WorkbookFile::fromBytes(fixture("journal-calc.xlsx"), "journal.xlsx");
    excel::Sheet& cab = *file->workbook()->sheets[0];  // row 2 holds B2 alone, row 4 A4 to H4
    for (const int col : {5, 1, 3, 7}) cab.setFormula({2, col}, "x");
    cab.setFormula({4, 3}, "");
    cab.setFormula({4, 12}, "1");
    cab.setFormula({4, 10}, "1");
    const auto package = package::Package::fromBytes(file->changedBytes());
    const std::string& sheet = package.read("xl/worksheets/sheet1.xml");
    const auto cellsOfRow = [&](int row) {
        const size_t start = sheet.find("<row r=\"" + std::to_string(row) + "\"");
        const size_t end = sheet.find("</row>", start);
        std::string cells;
        for (size_t at = sheet.find("<c r=\"", start); at < end; at = sheet.find("<c r=\"", at + 1))
            cells += sheet.substr(at + 6, sheet.find('"', at + 6) - at - 6) + " ";
        return cells;
    };
    EXPECT_EQ(cellsOfRow(2), "A2 B2 C2 E2 G2 ") << sheet;
    EXPECT_EQ(cellsOfRow(4), "A4 B4 C4 D4 E4 F4 G4 H4 J4 L4 ") << sheet;  // C4 keeps its style
}

// The cells of a row the part did not hold are written as text, not built
// into the document: each must come out as the same contents written into
// a row the part held, and the whole part as its own parse writes it.
TEST(WorkbookWrite, CellsOfAnAddedRowAreWrittenAsThoseOfARowThePartHeld) {
    struct Case {
        const char* text;
        bool array;
        const char* value;  // what a formula shows; none: not known
    };
    const Case cases[] = {
        {"42", false, nullptr},
        {"-1.5E3", false, nullptr},
        {"true", false, nullptr},
        {"  spaced <&> \"text\" ", false, nullptr},
        {"_x0041_ a\rreturn\ttab\nline", false, nullptr},
        {"=SUM(C4:C7)", false, nullptr},
        {"=IF(R4C1>1,\"<&>\",\"\r\")", false, "<&> shown\r "},
        {"=R4C3&\"\"", false, ""},
        {"=SUM(IF(cab!R4C1:R7C1>R4C2-40,1,0))", true, "12"},
        {"=R4C1>0", true, "TRUE"},
        {"=1/0", true, "#DIV/0!"},
        {"=R4C2", true, nullptr},
    };
    constexpr int kAdded = 30;
    constexpr int kCases = static_cast<int>(std::size(cases));
    // A sheet of rows 1 to 7 (its changed rows spliced into the part) and
    // one of one row (the part written whole); the held row's cells are
    // styled, so that they are written into the document.
    const struct {
        size_t index;
        const char* part;
        int held;
    } sheets[] = {{0, "xl/worksheets/sheet1.xml", 4}, {1, "xl/worksheets/sheet2.xml", 1}};
    for (const auto& [index, part, held] : sheets) {
        SCOPED_TRACE(part);
        // Case (i + shift) in column 20 + i of both rows.
        const auto enter = [&](excel::Sheet& sheet, int shift) {
            for (int i = 0; i < kCases; ++i) {
                const Case& c = cases[(i + shift) % kCases];
                for (const int row : {held, kAdded}) {
                    const excel::Cell cell{row, 20 + i};
                    if (c.array)
                        sheet.setArrayFormula(cell, c.text);
                    else
                        sheet.setFormula(cell, c.text);
                    if (c.value) sheet.values[cell] = c.value;
                }
            }
        };
        // Each cell of the added row written as the one of the held row.
        const auto expectRowsAlike = [&](const std::string& written) {
            const auto cellAt = [&](const std::string& address) {
                const size_t start = written.find("<c r=\"" + address + "\"");
                if (start == std::string::npos) return std::string("none");
                std::string cell = written.substr(start, written.find("</c>", start) + 4 - start);
                for (size_t at; (at = cell.find(address)) != std::string::npos;) cell.replace(at, address.size(), "@");
                return cell;
            };
            for (int i = 0; i < kCases; ++i) {
                const std::string column = excel::columnLetters(20 + i);
                EXPECT_EQ(cellAt(column + std::to_string(kAdded)), cellAt(column + std::to_string(held))) << i;
            }
        };

        const auto file = WorkbookFile::fromBytes(fixture("journal-calc.xlsx"), "journal.xlsx");
        excel::Sheet& sheet = *file->workbook()->sheets[index];
        enter(sheet, 0);
        sheet.setFormula({kAdded + 2, 1}, "x");  // a row after the added one
        sheet.setRowHeight({kAdded, 1, kAdded, 1}, 30);
        const std::string bytes = file->changedBytes();
        const std::string written = package::Package::fromBytes(bytes).read(part);
        expectRowsAlike(written);
        EXPECT_TRUE(has(written, "<row r=\"30\" ht=\"30\" customHeight=\"1\"><c r=\"T30\"><v>42</v></c>")) << written;
        EXPECT_TRUE(has(written, "</row><row r=\"32\"><c r=\"A32\" t=\"inlineStr\">")) << written;
        // The part around the rows as its own parse writes it; an empty text
        // ("<v></v>") reads back as no text ("<v/>").
        std::string unchanged = written;
        for (size_t at; (at = unchanged.find("<v></v>")) != std::string::npos;) unchanged.replace(at, 7, "<v/>");
        pugi::xml_document reread;
        package::parseXmlPart(reread, part, written);
        EXPECT_EQ(package::xmlPartBytes(reread), unchanged);

        // Row 30 held now, its cells bare and all written again, as a
        // summary written over the one before: it comes out as the held
        // row's do.
        const auto again = WorkbookFile::fromBytes(bytes, "journal.xlsx");
        enter(*again->workbook()->sheets[index], 1);
        // Every cell of the held row written again too, where it has no
        // others: its first cell keeps its style.
        again->workbook()->sheets[index]->setFormula({held, 1}, "styled");
        const std::string rewritten = package::Package::fromBytes(again->changedBytes()).read(part);
        expectRowsAlike(rewritten);
        EXPECT_TRUE(has(rewritten, "<c r=\"A" + std::to_string(held) + "\" s=\"0\" t=\"inlineStr\"><is><t>styled<"))
            << rewritten;
        EXPECT_TRUE(has(rewritten, "<row r=\"30\" ht=\"30\" customHeight=\"1\"><c r=\"T30\"><v>-1500</v></c>"))
            << rewritten;
    }
}

TEST(WorkbookWrite, SharedFormulaGroupSurvivesAChangeOfOneCellAndTheChainGoes) {
    const auto file = WorkbookFile::fromBytes(fixture("shared.xlsx"), "shared.xlsx");
    excel::Sheet& cab = *file->workbook()->sheets[0];
    cab.setFormula({4, 6}, "");  // F4, the group's first cell
    cab.setFormula({6, 6}, "7");
    const auto saved = testing::scratchFile("saved.xlsx");
    testing::writeFile(saved, file->changedBytes());
    const std::string back = testing::readBackByOpenpyxl(saved);
    for (const char* line : {"F5 '=C5*2' str", "F6 7 int", "F7 '=C7*2' str"})
        EXPECT_TRUE(has(back, std::string("  ") + line)) << line << "\n" << back;
    EXPECT_FALSE(has(back, "  F4 ")) << back;

    const auto package = package::Package::fromBytes(file->changedBytes());
    EXPECT_FALSE(package.has("xl/calcChain.xml"));
    EXPECT_FALSE(has(package.read("[Content_Types].xml"), "calcChain"));
    EXPECT_FALSE(has(package.read("xl/_rels/workbook.xml.rels"), "calcChain"));
    EXPECT_FALSE(has(package.read("xl/worksheets/sheet1.xml"), "t=\"shared\""));
}

TEST(WorkbookWrite, CellsNotChangedOnAWrittenSheetReadAsBefore) {
    for (const char* name : {"user-openpyxl.xlsx", "user-utf16.xlsx"}) {
        SCOPED_TRACE(name);
        const auto file = WorkbookFile::fromBytes(fixture(name), name);
        excel::Workbook& book = *file->workbook();
        book.sheets[0]->setColumnWidth({1, 2, 1, 2}, 20);
        book.sheets[1]->setFormula({3, 1}, "added");
        const auto saved = testing::scratchFile("saved.xlsx");
        testing::writeFile(saved, file->changedBytes());
        const std::string back = testing::readBackByOpenpyxl(saved);
        // openpyxl writes a carriage return in an inline string as "&#13;".
        for (const char* line :
             {"  F2 'первая\\r\\nвторая' str", "  A2 'a\\r\\nb' str", "  A3 'added' str", "  E3 '=C3*1.1' str"})
            EXPECT_TRUE(has(back, line)) << line << "\n" << back;
    }
}

// A save walks a sheet's cells only where they were edited since it was
// read or saved: every way of editing them is seen, and an edit that puts
// back what was there is none.
TEST(WorkbookWrite, EveryEditOfCellsIsSeenAndOneThatChangesNothingIsNot) {
    const struct {
        const char* what;
        void (*edit)(excel::Sheet&);
        bool changes;
    } cases[] = {
        {"a text entered", [](excel::Sheet& cab) { cab.setFormula({9, 1}, "1"); }, true},
        {"a text emptied", [](excel::Sheet& cab) { cab.setFormula({4, 2}, ""); }, true},
        {"an array formula entered", [](excel::Sheet& cab) { cab.setArrayFormula({9, 2}, "=SUM(C4:C5)"); }, true},
        {"a block's contents cleared", [](excel::Sheet& cab) { cab.clearContents({4, 1, 5, 1}); }, true},
        {"a text put back as it was", [](excel::Sheet& cab) { cab.setFormula({4, 1}, cab.formula({4, 1})); }, false},
        {"nothing", [](excel::Sheet&) {}, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (const bool savedFirst : {false, true}) {
            const auto file = WorkbookFile::fromBytes(fixture("journal-calc.xlsx"), "journal.xlsx");
            excel::Sheet& cab = *file->workbook()->sheets[0];
            if (savedFirst) {
                cab.setFormula({10, 1}, "saved before");
                file->saved(file->changedBytes());
            }
            c.edit(cab);
            EXPECT_EQ(file->changed(), c.changes);
            const auto back = WorkbookFile::fromBytes(file->changedBytes(), "journal.xlsx");
            EXPECT_EQ(back->workbook()->sheets[0]->cells, cab.cells);
        }
    }
}

TEST(WorkbookWrite, SavedStateIsTheNextBase) {
    const auto file = WorkbookFile::fromBytes(fixture("journal-calc.xlsx"), "journal.xlsx");
    excel::Sheet& cab = *file->workbook()->sheets[0];
    cab.setFormula({9, 1}, "1");
    file->saved(file->changedBytes());
    EXPECT_FALSE(file->changed());
    cab.setFormula({9, 2}, "2");
    const auto reread = WorkbookFile::fromBytes(file->changedBytes(), "journal.xlsx");
    EXPECT_EQ(reread->workbook()->sheets[0]->formula({9, 1}), "1");
    EXPECT_EQ(reread->workbook()->sheets[0]->formula({9, 2}), "2");
}

// Saves into the file one after another, the cells changed by some of them
// and the layout alone by others: each one's changes are the next one's base.
TEST(WorkbookWrite, SavesOfCellsAndOfTheLayoutAloneFollowEachOther) {
    const auto path = testing::scratchFile("journal.xlsx");
    testing::writeFile(path, fixture("journal-calc.xlsx"));
    const auto file = WorkbookFile::open(path);
    excel::Sheet& cab = *file->workbook()->sheets[0];
    cab.setFormula({9, 1}, "1");
    EXPECT_TRUE(file->save());
    cab.selection = {5, 2, 5, 2};  // as "считать" leaves it
    cab.activeCell = {5, 2};
    EXPECT_TRUE(file->save());
    EXPECT_FALSE(file->changed());
    cab.setFormula({9, 1}, "");
    cab.setColumnWidth({1, 3, 1, 3}, 30);
    EXPECT_TRUE(file->save());
    cab.setColumnWidth({1, 3, 1, 3}, 12);
    EXPECT_TRUE(file->save());
    EXPECT_FALSE(file->save());
    // The heights saved are held once with the sheet's until a command
    // sets one: each height set is the next save's, one set as it was none.
    cab.setRowHeight({4, 1, 4, 1}, 30);
    EXPECT_TRUE(file->save());
    cab.setRowHeight({4, 1, 4, 1}, 20);
    EXPECT_TRUE(file->save());
    cab.setRowHeight({4, 1, 4, 1}, 20);
    EXPECT_FALSE(file->changed());

    const auto back = WorkbookFile::fromBytes(testing::readFile(path), path);  // the file is held by `file`
    const excel::Sheet& read = *back->workbook()->sheets[0];
    EXPECT_EQ(read.formula({9, 1}), "");
    EXPECT_EQ(read.activeCell, (excel::Cell{5, 2}));
    EXPECT_NEAR(read.columnWidth(3), 12, 0.01);
    EXPECT_EQ(read.rowHeight(4), 20);
}

// "считать" moves the selection of a sheet of many rows: each save writes
// its part as it was stored but for the views, byte for byte, and a save of
// cells after those writes the part whole again.
TEST(WorkbookWrite, SavesOfTheSelectionAloneKeepEveryOtherByteOfTheSheet) {
    auto source = package::Package::fromBytes(fixture("journal-calc.xlsx"));
    const std::string sheetPart = "xl/worksheets/sheet1.xml";
    std::string part = source.read(sheetPart);
    std::string rows;
    for (int r = 20; r < 20000; ++r)
        rows += "<row r=\"" + std::to_string(r) + "\"><c r=\"A" + std::to_string(r) + "\"><v>" +
                std::to_string(r * 7919 % 100003) + "</v></c><c r=\"B" + std::to_string(r) +
                "\" t=\"inlineStr\"><is><t>кабель " + std::to_string(r * 31 % 977) + "</t></is></c></row>";
    part.insert(part.find("</sheetData>"), rows);
    source.write(sheetPart, part);
    const auto path = testing::scratchFile("journal.xlsx");
    testing::writeFile(path, source.toBytes());

    // The part outside its views: what comes before them and after.
    const auto outsideViews = [](const std::string& bytes) {
        const size_t start = bytes.find("<sheetViews>");
        const size_t end = bytes.find("</sheetViews>");
        EXPECT_NE(end, std::string::npos);
        return std::make_pair(bytes.substr(0, start), bytes.substr(end + 13));
    };
    const auto file = WorkbookFile::open(path);
    excel::Workbook& book = *file->workbook();
    excel::Sheet& cab = *book.sheets[0];
    for (const Block& selection : {Block{19000, 2, 19001, 2}, Block{5, 1, 5, 1}}) {
        cab.selection = selection;
        cab.activeCell = {selection.top, selection.left};
        ASSERT_TRUE(file->save());
        testing::zipEntries(path);  // fails on a damaged zip
        const std::string saved = package::Package::fromBytes(testing::readFile(path)).read(sheetPart);
        EXPECT_EQ(outsideViews(saved), outsideViews(part));
    }
    book.activate(*book.sheets[1]);
    cab.setFormula({19999, 1}, "5");
    ASSERT_TRUE(file->save());
    // The views alone again, after a save of cells.
    const std::string withCells = package::Package::fromBytes(testing::readFile(path)).read(sheetPart);
    cab.selection = {7, 1, 7, 1};
    cab.activeCell = {7, 1};
    ASSERT_TRUE(file->save());
    EXPECT_EQ(outsideViews(package::Package::fromBytes(testing::readFile(path)).read(sheetPart)),
              outsideViews(withCells));

    const std::string back = testing::readBackByOpenpyxl(path);
    for (const char* line : {"active notes", "selection A7 A7", "  B19998 'кабель 520' str", "  A19999 5 int"})
        EXPECT_TRUE(has(back, line)) << line;
    const auto reread = WorkbookFile::fromBytes(testing::readFile(path), path);  // the file is held by `file`
    EXPECT_EQ(reread->workbook()->sheets[0]->formula({19000, 2}), "кабель 846");
}

// The rows of a sheet part in their order, each with what follows it up
// to the next row (the last one up to the end of its <sheetData>).
std::vector<std::pair<int, std::string>> rowsOf(const std::string& part) {
    std::vector<std::pair<int, std::string>> rows;
    const size_t end = part.find("</sheetData>");
    for (size_t at = part.find("<row "); at < end;) {
        const size_t next = std::min(part.find("<row ", at + 1), end);
        const size_t number = part.find_first_of("0123456789", at);
        rows.emplace_back(std::stoi(part.substr(number)), part.substr(at, next - at));
        at = next;
    }
    return rows;
}

// A command changes a few rows of a long sheet: those rows are written,
// every other one goes out as the bytes it came in as, in its place.
TEST(WorkbookWrite, ASaveOfSomeRowsKeepsEveryOtherRowAsStored) {
    auto source = package::Package::fromBytes(fixture("journal-calc.xlsx"));
    const std::string sheetPart = "xl/worksheets/sheet1.xml";
    std::string part = source.read(sheetPart);
    std::string rows;
    const auto text = [](int r) { return "кабель " + std::to_string(r * 31 % 977); };
    for (int r = 20; r < 3000; ++r) {
        const std::string n = std::to_string(r);
        if (r == 1000) continue;  // a gap, where a row is added
        if (r % 7 == 0)  // as parsing and writing again would not write it
            rows += "<row r='" + n + "' ht='15'  customHeight='1'><c r='A" + n + "'><v>" + n + "</v></c></row>\n";
        else if (r % 11 == 0)
            rows += "<row r=\"" + n + "\"></row>";
        else
            rows += "<row r=\"" + n + "\"><c r=\"A" + n + "\"><v>" + n + "</v></c><c r=\"B" + n +
                    "\" t=\"inlineStr\"><is><t>" + text(r) + "</t></is></c></row>";
    }
    part.insert(part.find("</sheetData>"), rows);
    source.write(sheetPart, part);
    const auto original = testing::scratchFile("journal.xlsx");
    testing::writeFile(original, source.toBytes());

    const auto file = WorkbookFile::open(original);
    excel::Sheet& cab = *file->workbook()->sheets[0];
    cab.setFormula({50, 1}, "5");
    cab.setFormula({71, 2}, "");
    cab.setFormula({1000, 2}, "новая");
    cab.setFormula({2999, 3}, "=R[-1]C[-2]*2");
    cab.setRowHeight({77, 1, 77, 1}, 30);
    cab.merge({100, 2, 101, 2});  // B101's text goes
    ASSERT_TRUE(file->save());

    const std::set<int> changed = {50, 71, 77, 101, 1000, 2999};
    const auto after = rowsOf(package::Package::fromBytes(testing::readFile(original)).read(sheetPart));
    const std::map<int, std::string> written(after.begin(), after.end());
    EXPECT_TRUE(std::is_sorted(after.begin(), after.end())) << "rows in their order";
    const auto before = rowsOf(part);
    EXPECT_EQ(after.size(), before.size() + 1);
    for (const auto& [number, row] : before) {
        if (!changed.contains(number)) {
            EXPECT_EQ(written.at(number), row) << "row " << number;
        }
    }

    const std::string back = testing::readBackByOpenpyxl(original);
    for (const std::string& line : {std::string("  A50 5 int"), std::string("  A71 71 int"),
                                    std::string("  B1000 'новая' str"), std::string("  C2999 '=A2998*2' str"),
                                    "  B2998 '" + text(2998) + "' str", std::string("  height 77 30.0"),
                                    std::string("  merged ['A1:C1', 'B100:B101']"),
                                    "  B100 '" + text(100) + "' str"})
        EXPECT_TRUE(has(back, line)) << line;
    for (const char* gone : {"  B71 ", "  B101 "}) EXPECT_FALSE(has(back, gone)) << gone;
}

// Rows in forms where cutting them out by their place would go wrong are
// written as the whole part is, and those it can be done with keep what
// lies between them: each reads back with only the changed cells changed.
TEST(WorkbookWrite, ChangedRowsOfAnyLayoutReadBackWithEveryOtherCell) {
    struct Case {
        const char* name;
        const char* fixture;
        std::function<void(std::string&)> edit;  // of the first sheet's part
        std::function<void(excel::Sheet&)> change;
        std::vector<std::string> changedCells;
        std::vector<std::string> expected;
        // Whether the rows no change reaches are kept as stored: row 1,
        // stored as no parse writes it, stays so. None: either way.
        std::optional<bool> spliced = std::nullopt;
    };
    const auto replace = [](std::string& part, const std::string& from, const std::string& to) {
        const size_t at = part.find(from);
        ASSERT_NE(at, std::string::npos) << from;
        part.replace(at, from.size(), to);
    };
    const std::string kStoredRow = "<row  r=\"1\" ";
    // A filled-down formula, F4 to F7 of rows 4 to 7, every row numbered
    // and the group's last cell addressed (openpyxl moves the formula of
    // one without its address from the wrong cell).
    const auto sharedRows = [&](std::string& part) {
        replace(part, "<row customFormat", "<row r=\"7\" customFormat");
        replace(part, "<c s=\"0\" t=\"n\"><f t=\"shared\" si=\"0\"/><v>25</v>",
                "<c r=\"F7\" s=\"0\" t=\"n\"><f t=\"shared\" si=\"0\"/><v>25</v>");
        replace(part, "<row r=\"1\" ", kStoredRow);
    };
    const Case cases[] = {
        {"a filled-down formula whose first cell changes", "shared.xlsx", sharedRows,
         [](excel::Sheet& cab) { cab.setFormula({4, 6}, "=R4C3*3"); },
         {"F4", "F5", "F6", "F7"},  // the group's cells, each given its own formula
         {"  F4 '=$C$4*3' str", "  F5 '=C5*2' str", "  F6 '=C6*2' str", "  F7 '=C7*2' str"},
         false},
        {"a filled-down formula's cell emptied", "shared.xlsx", sharedRows,
         [](excel::Sheet& cab) { cab.setFormula({6, 6}, ""); },
         {"F4", "F5", "F6", "F7"},
         {"  F4 '=C4*2' str", "  F5 '=C5*2' str", "  F7 '=C7*2' str"},
         false},
        {"a cell beside a filled-down formula, in its rows, and one above them", "shared.xlsx", sharedRows,
         [](excel::Sheet& cab) {
             cab.setFormula({5, 1}, "20");
             cab.setFormula({6, 7}, "x");
             cab.setFormula({2, 1}, "=R5C1+1");
         },
         {"A5", "G6", "A2"},
         {"  A5 20 int", "  G6 'x' str", "  A2 '=$A$5+1' str", "  F5 '=C5*2' str", "  F7 '=C7*2' str"},
         true},
        {"a row without its number, one added after it", "journal-calc.xlsx",
         [&](std::string& part) { replace(part, "<row r=\"7\" ", "<row "); },
         [](excel::Sheet& cab) { cab.setFormula({9, 1}, "9"); },
         {"A9"},
         {"  A7 4 int", "  F7 '=C7*2' str", "  A9 9 int"}},
        {"what parsing drops between rows, markup in a cell's text", "journal-calc.xlsx",
         [&](std::string& part) {
             replace(part, "<row r=\"5\"", "\n <!-- <row r=\"6\"></row> --><?pi </row>?>\n<row r=\"5\"");
             replace(part, "</row><row r=\"7\"",
                     "<c r=\"I6\" t=\"inlineStr\"><is><t><![CDATA[</row><row r=\"8\">]]></t></is></c></row>\n"
                     "<row r=\"7\"");
         },
         [](excel::Sheet& cab) {
             cab.setFormula({5, 1}, "20");
             cab.setFormula({7, 9}, "x");
         },
         {"A5", "I7"},
         {"  A5 20 int", "  I6 '</row><row r=\"8\">' str", "  I7 'x' str", "  F7 '=C7*2' str"}},
        {"a document type whose entity a row uses", "journal-calc.xlsx",
         [&](std::string& part) {
             replace(part, "<worksheet ", "<!DOCTYPE worksheet [<!ENTITY k \"кабель\">]><worksheet ");
             replace(part, "<c r=\"A6\" s=\"0\" t=\"n\"><v>3</v></c>",
                     "<c r=\"A6\" s=\"0\" t=\"inlineStr\"><is><t>&k; 3</t></is></c>");
         },
         [](excel::Sheet& cab) { cab.setFormula({5, 1}, "20"); },
         {"A5", "A6"},  // A6 read as the text "&k; 3", not knowing the entity
         {"  A5 20 int", "  B6 'КВВГ 7x1' str"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto source = package::Package::fromBytes(fixture(c.fixture));
        std::string part = source.read("xl/worksheets/sheet1.xml");
        c.edit(part);
        source.write("xl/worksheets/sheet1.xml", part);
        const auto original = testing::scratchFile("original.xlsx");
        testing::writeFile(original, source.toBytes());
        const auto file = WorkbookFile::fromBytes(testing::readFile(original), "original.xlsx");
        const excel::Sheet before = *file->workbook()->sheets[0];
        c.change(*file->workbook()->sheets[0]);
        const auto saved = testing::scratchFile("saved.xlsx");
        const std::string bytes = file->changedBytes();
        testing::writeFile(saved, bytes);
        if (c.spliced) {
            EXPECT_EQ(has(package::Package::fromBytes(bytes).read("xl/worksheets/sheet1.xml"), kStoredRow),
                      *c.spliced);
        }

        // Read back here too, each cell but the changed ones as before.
        const auto unchanged = [&](const excel::Sheet::CellTexts& texts) {
            excel::Sheet::CellTexts kept;
            for (const auto& [cell, text] : texts)
                if (std::find(c.changedCells.begin(), c.changedCells.end(), excel::cellAddress(cell)) ==
                    c.changedCells.end())
                    kept.emplace(cell, text);
            return kept;
        };
        const auto again = WorkbookFile::fromBytes(bytes, "saved.xlsx");
        const excel::Sheet& read = *again->workbook()->sheets[0];
        EXPECT_EQ(unchanged(read.cells), unchanged(before.cells));
        EXPECT_EQ(unchanged(read.arrays), unchanged(before.arrays));

        const std::string back = testing::readBackByOpenpyxl(saved);
        for (const std::string& line : c.expected) EXPECT_TRUE(has(back, line)) << line << "\n" << back;
        const auto withoutChanged = [&](const std::string& text) {
            std::string kept;
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);)
                if (std::none_of(c.changedCells.begin(), c.changedCells.end(),
                                 [&](const std::string& cell) { return line.rfind("  " + cell + " ", 0) == 0; }))
                    kept += line + "\n";
            return kept;
        };
        EXPECT_EQ(withoutChanged(back), withoutChanged(testing::readBackByOpenpyxl(original)));
    }
}

// A part whose views cannot be put in where they were (in UTF-16, or too
// small to keep blocks of) is written whole: what it holds reads as before.
TEST(WorkbookWrite, ASelectionSavedAloneInAnyPartReadsBack) {
    const std::pair<const char*, size_t> cases[] = {{"user-utf16.xlsx", 1}, {"journal-openpyxl.xlsx", 0}};
    for (const auto& [name, sheet] : cases) {
        SCOPED_TRACE(name);
        const auto file = WorkbookFile::fromBytes(fixture(name), name);
        excel::Sheet& moved = *file->workbook()->sheets[sheet];
        const std::string before = testing::readBackByOpenpyxl(testing::fixturePath(name));
        moved.selection = {2, 1, 3, 2};
        moved.activeCell = {2, 1};
        const auto saved = testing::scratchFile("saved.xlsx");
        testing::writeFile(saved, file->changedBytes());
        const std::string back = testing::readBackByOpenpyxl(saved);
        EXPECT_TRUE(has(back, "selection A2 A2:B3")) << back;
        // Everything else as it was.
        const auto withoutSelections = [](const std::string& text) {
            std::string kept;
            std::istringstream lines(text);
            for (std::string line; std::getline(lines, line);)
                if (line.rfind("  selection ", 0) != 0) kept += line + "\n";
            return kept;
        };
        EXPECT_EQ(withoutSelections(back), withoutSelections(before));
    }
}

TEST(WorkbookWrite, AFailedSaveLeavesTheFileAsItWas) {
    const auto path = testing::scratchFile("journal.xlsx");
    testing::writeFile(path, fixture("journal-calc.xlsx"));
    const auto file = WorkbookFile::open(path);
    file->workbook()->sheets[0]->setFormula({9, 1}, "1");
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_THROW(file->save(), platform::FileCommitError);
    EXPECT_EQ(testing::readFile(path), fixture("journal-calc.xlsx"));
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(path.parent_path()), {}), 2)
        << "no temporary left beside the file and its lock";
    EXPECT_TRUE(file->changed());

    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    file->save();
    EXPECT_FALSE(file->changed());
    EXPECT_EQ(WorkbookFile::fromBytes(testing::readFile(path), path)->workbook()->sheets[0]->formula({9, 1}), "1");
}

TEST(WorkbookWrite, WhatAFailedSaveWouldHaveWrittenIsNotSavedLater) {
    const auto path = testing::scratchFile("journal.xlsx");
    testing::writeFile(path, fixture("journal-calc.xlsx"));
    const auto file = WorkbookFile::open(path);
    excel::Workbook& book = *file->workbook();
    excel::Sheet& cab = *book.sheets[0];
    const double width = cab.columnWidth(3);
    cab.setFormula({9, 1}, "1");
    cab.setColumnWidth({1, 3, 1, 3}, 30);
    book.activate(*book.sheets[1]);
    std::filesystem::permissions(path, std::filesystem::perms::owner_read);
    EXPECT_THROW(file->save(), platform::FileCommitError);

    // Taken back before the next save, which another change makes.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
    cab.setFormula({9, 1}, "");
    cab.setColumnWidth({1, 3, 1, 3}, width);
    book.activate(cab);
    cab.setFormula({9, 2}, "2");
    ASSERT_TRUE(file->save());
    const auto reread = WorkbookFile::fromBytes(testing::readFile(path), path);
    const excel::Sheet& again = *reread->workbook()->sheets[0];
    EXPECT_EQ(again.formula({9, 1}), "");
    EXPECT_EQ(again.formula({9, 2}), "2");
    EXPECT_EQ(again.columnWidth(3), width);
    EXPECT_EQ(reread->workbook()->activeSheet()->name, "cab");
}

TEST(WorkbookWrite, AFileAnotherProgramSavedMeanwhileIsNotOverwritten) {
    const auto path = testing::scratchFile("journal.xlsx");
    testing::writeFile(path, fixture("journal-calc.xlsx"));
    const auto file = WorkbookFile::open(path);
    excel::Sheet& cab = *file->workbook()->sheets[0];
    cab.setFormula({9, 1}, "1");
    EXPECT_TRUE(file->save());
    cab.setFormula({9, 2}, "2");
    EXPECT_TRUE(file->save()) << "what it saved itself is what it holds";

    const std::string theirs = fixture("journal-openpyxl.xlsx");
    testing::writeFile(path, theirs);
    cab.setFormula({9, 3}, "3");
    try {
        file->save();
        ADD_FAILURE() << "saved over the other program's file";
    } catch (const platform::DocumentGuardError& e) {
        EXPECT_TRUE(has(e.what(), "changed since it was read")) << e.what();
    }
    EXPECT_EQ(testing::readFile(path), theirs);
    std::set<std::filesystem::path> left;
    for (const auto& entry : std::filesystem::directory_iterator(path.parent_path())) left.insert(entry.path());
    EXPECT_EQ(left, (std::set{path, platform::libreOfficeLockOf(path)})) << "no temporary left, the file still held";
    std::filesystem::remove(path);
    EXPECT_THROW(file->save(), platform::DocumentGuardError) << "nor written again when it is gone";
    EXPECT_FALSE(std::filesystem::exists(path));
}

}  // namespace
}  // namespace cabledraw::sim::xlsx
