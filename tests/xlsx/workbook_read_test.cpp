// Workbooks written by openpyxl and by LibreOffice (and one with what other
// producers write: shared formulas, rich strings, missing positions) read
// as Excel's object model shows them; files that are no workbook refused.

#include <gtest/gtest.h>

#include "sim/xlsx/workbook_file.h"
#include "sim/xlsx/xlsx_error.h"
#include "xlsx/xlsx_fixture.h"

namespace cabledraw::sim::xlsx {
namespace {

using excel::Block;
using excel::Cell;
using testing::fixture;

std::unique_ptr<WorkbookFile> load(const std::string& name) {
    return WorkbookFile::fromBytes(fixture(name), name);
}

TEST(WorkbookRead, SheetsContentsAndLayoutOfEachProducer) {
    for (const char* name : {"journal-openpyxl.xlsx", "journal-calc.xlsx", "shared.xlsx"}) {
        SCOPED_TRACE(name);
        const bool byCalc = std::string(name) != "journal-openpyxl.xlsx";
        const auto file = load(name);
        const excel::Workbook& book = *file->workbook();
        EXPECT_EQ(book.name, name);
        ASSERT_EQ(book.sheets.size(), 2u);
        EXPECT_EQ(book.sheets[1]->name, "notes");
        EXPECT_EQ(book.activeSheet()->name, "cab");
        const excel::Sheet& cab = *book.sheets[0];
        const struct {
            Cell cell;
            std::string formula;
        } cells[] = {
            {{1, 1}, "Кабельный журнал"}, {{4, 3}, "145"},          {{5, 3}, "0.4"},
            {{6, 3}, "1E+20"},            {{4, 7}, "45306.5"},      {{4, 8}, "=SUM(C4:C5)"},
            {{5, 6}, "=C5*2"},            {{7, 6}, "=C7*2"},        {{7, 2}, "ВВГ 5x4"},
            {{4, 5}, byCalc ? "=TRUE()" : "TRUE"},                  {{2, 2}, ""},
        };
        for (const auto& c : cells) EXPECT_EQ(cab.formula(c.cell), c.formula) << excel::cellAddress(c.cell);
        EXPECT_EQ(cab.shownText({5, 6}), byCalc ? "0.8" : "=C5*2");
        EXPECT_EQ(cab.shownText({5, 5}), "FALSE");

        EXPECT_EQ(cab.columnWidth(1), 3.71);
        EXPECT_EQ(cab.columnWidth(2), 14);
        EXPECT_EQ(cab.columnWidth(4), 19.29);
        EXPECT_EQ(cab.columnWidth(5), 19.29);
        EXPECT_EQ(cab.columnWidth(3), byCalc ? 8 : 8.43);  // defaultColWidth, else baseColWidth
        EXPECT_EQ(cab.rowHeight(3), 30);
        EXPECT_EQ(cab.rowHeight(4), 15);
        ASSERT_EQ(cab.merged.all().size(), 1u);
        EXPECT_EQ(excel::blockAddress(cab.merged.all()[0]), "A1:C1");
        // LibreOffice does not keep a selection.
        EXPECT_EQ(excel::cellAddress(cab.activeCell), byCalc ? "A1" : "B5");
        EXPECT_EQ(excel::blockAddress(cab.selection), byCalc ? "A1" : "B5:C6");
    }
}

TEST(WorkbookRead, WhatOtherProducersWrite) {
    const auto file = load("shared.xlsx");
    const excel::Sheet& cab = *file->workbook()->sheets[0];
    EXPECT_EQ(cab.formula({4, 4}), "ЩР-1");  // rich runs joined, the phonetic run left out
    EXPECT_EQ(cab.formula({6, 4}), "ЩР\r-2");
    EXPECT_EQ(cab.formula({4, 6}), "=C4*2");
    EXPECT_EQ(cab.formula({6, 6}), "=C6*2");
    EXPECT_EQ(cab.shownText({6, 6}), "2E+20");
    EXPECT_EQ(cab.formula({7, 1}), "4");  // a row and cells without positions
}

TEST(WorkbookRead, RefusesWhatIsNoWorkbookSayingWhy) {
    const std::string calc = fixture("journal-calc.xlsx");
    std::string brokenSheet;
    {
        auto package = package::Package::fromBytes(calc);
        package.write("xl/worksheets/sheet1.xml", "<worksheet><sheetData><row>");
        brokenSheet = package.toBytes();
    }
    std::string noWorkbook;
    {
        auto package = package::Package::fromBytes(calc);
        package.remove("xl/workbook.xml");
        noWorkbook = package.toBytes();
    }
    std::string badCell;
    {
        auto package = package::Package::fromBytes(calc);
        package.write("xl/worksheets/sheet2.xml",
                      "<worksheet><sheetData><row r=\"1\"><c r=\"A1\" t=\"s\"><v>99</v></c></row></sheetData></worksheet>");
        badCell = package.toBytes();
    }
    // A part changed by replacing `from` with `to`.
    const auto spoiled = [&calc](const char* part, const std::string& from, const std::string& to) {
        auto package = package::Package::fromBytes(calc);
        std::string bytes = package.read(part);
        const size_t at = bytes.find(from);
        EXPECT_NE(at, std::string::npos) << part << ": " << from;
        if (at != std::string::npos) bytes.replace(at, from.size(), to);
        package.write(part, bytes);
        return package.toBytes();
    };
    const std::string encrypted = std::string("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1", 8) + std::string(100, '\0') +
                                  std::string("E\0n\0c\0r\0y\0p\0t\0i\0o\0n\0I\0n\0f\0o\0", 28);
    const struct {
        std::string bytes;
        std::string message;
    } cases[] = {
        {"name,length\n", "f.xlsx: not a zip package"},
        {calc.substr(0, 3000), "f.xlsx: not a zip package"},
        {fixture("journal.xls"), "f.xlsx: it is a binary workbook (.xls), not a .xlsx"},
        {fixture("journal.ods"), "f.xlsx: it is an OpenDocument file (.ods), not a .xlsx"},
        {encrypted, "f.xlsx: it is an encrypted workbook"},
        {noWorkbook, "f.xlsx: no workbook part"},
        {brokenSheet, "f.xlsx: part \"xl/worksheets/sheet1.xml\" is not well-formed XML"},
        {badCell, "f.xlsx: xl/worksheets/sheet2.xml: cell A1: shared string \"99\" does not exist"},
        {spoiled("xl/_rels/workbook.xml.rels", "worksheets/sheet1.xml", "../../../outside.xml"),
         "f.xlsx: xl/workbook.xml: the relationship \"rId2\" of the sheet \"cab\" points outside the package"},
        {spoiled("xl/sharedStrings.xml", "Кабельный", "Кабель\xFF\xFEный"), "f.xlsx: part \"xl/sharedStrings.xml\" is not valid UTF-8"},
        {spoiled("xl/workbook.xml", "name=\"cab\"", "name=\"\xFF\xFE\""), "f.xlsx: part \"xl/workbook.xml\" is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        try {
            WorkbookFile::fromBytes(c.bytes, "f.xlsx");
            ADD_FAILURE() << "read: " << c.message;
        } catch (const XlsxError& e) {
            EXPECT_EQ(std::string(e.what()).substr(0, c.message.size()), c.message) << e.what();
        }
    }
}

}  // namespace
}  // namespace cabledraw::sim::xlsx
