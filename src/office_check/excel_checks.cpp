#include "office_check/excel_checks.h"

#include <string>
#include <vector>

#include "automation/automation_error.h"
#include "excel/excel_surface.h"
#include "excel/row_heights.h"
#include "office_check/answer_text.h"
#include "office_check/probes.h"

namespace cabledraw::office_check {

namespace {

using automation::DispatchPtr;
using automation::Variant;
using automation::VariantArray;
using excel::CellRef;
using Texts = std::vector<std::vector<std::string>>;

// A title row, a header row and a data row of four columns, the last empty.
const Texts kTable = {
    {"Кабельный журнал", "", "", ""},
    {"№", "Марка", "Длина, м", ""},
    {"1", "ВВГнг 3х2,5", "=2+3", ""},
};

VariantArray arrayOf(const Texts& texts) {
    VariantArray array(static_cast<int>(texts.size()), static_cast<int>(texts.front().size()));
    for (int r = 0; r < array.rows; ++r)
        for (int c = 0; c < array.cols; ++c) array.at(r, c) = Variant(texts[r][c]);
    return array;
}

// A block read back: a two-dimensional array of the texts, an empty cell
// read as "" or as Empty (the commands take either), which the answer names.
Finding sameBlock(const Variant& answer, const Texts& expected) {
    const int rows = static_cast<int>(expected.size());
    const int cols = static_cast<int>(expected.front().size());
    if (answer.type() != Variant::Type::Array || answer.asArray().dimensions != 2 || answer.asArray().rows != rows ||
        answer.asArray().cols != cols)
        return {false, answerText(answer)};
    const VariantArray& array = answer.asArray();
    std::string empties;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const Variant& item = array.at(r, c);
            const std::string& text = expected[r][c];
            if (text.empty() && item.isEmpty()) {
                empties = "Empty";
                continue;
            }
            if (item.type() != Variant::Type::Text || item.asText() != text)
                return {false, answerText(answer) + "; item (" + std::to_string(r + 1) + ", " + std::to_string(c + 1) +
                                   ") " + answerText(item)};
            if (text.empty()) empties = "\"\"";
        }
    return {true, answerText(answer) + (empties.empty() ? "" : ", the empty cells as " + empties)};
}

Texts rowOf(const Texts& table, std::size_t row, std::size_t extraEmpty) {
    Texts block{table[row]};
    block.front().insert(block.front().end(), extraEmpty, "");
    return block;
}

std::string heightsText(const std::vector<double>& heights) {
    std::string text;
    for (const double height : heights) text += (text.empty() ? "" : " ") + numberText(height);
    return text;
}

// The formula of a cell given in R1C1: Formula reads the text as it was
// set, or reads A1 references and FormulaR1C1 gives the text.
Finding sameR1C1(automation::Dispatch& cell, const std::string& text) {
    const Variant formula = cell.get("Formula");
    if (formula.type() == Variant::Type::Text && formula.asText() == text)
        return {true, "Formula reads the R1C1 text"};
    const Variant r1c1 = cell.get("FormulaR1C1");
    return {r1c1.type() == Variant::Type::Text && r1c1.asText() == text,
            "Formula reads " + answerText(formula) + ", FormulaR1C1 " + answerText(r1c1)};
}

Finding arrayFormulaIn(excel::ExcelSurface& excel, CellRef at, const std::string& text) {
    const DispatchPtr cell = excel.block(at, at);
    const Variant hasArray = cell->get("HasArray");
    if (hasArray.type() != Variant::Type::Bool || !hasArray.asBool())
        return {false, "HasArray " + answerText(hasArray)};
    Finding same = sameR1C1(*cell, text);
    same.answered = "HasArray True; " + same.answered;
    return same;
}

// The closing page takes a sheet with nothing on it for one empty cell, as
// Excel answers its UsedRange; the scratch workbook's sheet, before any of
// its cells is set, is such a sheet.
void checkEmptySheet(const DispatchPtr& exl, excel::ExcelSurface& excel, CheckLog& log) {
    log.check("Worksheets(name).UsedRange.Count, .Formula of a sheet with nothing on it",
              "one empty cell: the closing page copies nothing", [&] {
                  const std::string sheet = exl->object("ActiveSheet")->get("Name").asText();
                  const DispatchPtr used = exl->object("Worksheets", {sheet})->object("UsedRange");
                  const std::string answered =
                      "Count " + answerText(used->get("Count")) + ", Formula " + answerText(used->get("Formula"));
                  const bool copied = excel.copyUsedRange(sheet);
                  return Finding{!copied, answered + (copied ? ", copied" : ", nothing copied")};
              });
}

void checkCellsAndMoves(const DispatchPtr& exl, excel::ExcelSurface& excel, CheckLog& log) {
    log.check("Sheets(name).Select", "the scratch workbook's sheet active", [&] {
        const std::string sheet = exl->object("ActiveSheet")->get("Name").asText();
        excel.selectSheet(sheet);
        return sameText(exl->object("ActiveSheet")->get("Name"), sheet);
    });
    log.check("Range(Cells(1, 1), Cells(3, 4)).Formula = a 3x4 array, then read",
              "the same texts back as a 3x4 array; an empty cell as \"\" or Empty", [&] {
                  excel.setBlockFormulas({1, 1}, {3, 4}, arrayOf(kTable));
                  return sameBlock(excel.block({1, 1}, {3, 4})->get("Formula"), kTable);
              });
    log.check("Range(Cells(3, 3), Cells(3, 3)).Formula", "\"=2+3\": one cell reads as one text", [&] {
        return sameText(excel.block({3, 3}, {3, 3})->get("Formula"), "=2+3");
    });
    log.check("Range(\"A2\").Select, ActiveCell.Formula", quoted("№"), [&] {
        excel.selectRange("A2");
        return sameText(exl->object("ActiveCell")->get("Formula"), "№");
    });
    log.check("Range(\"D2\").Select, ActiveCell.Formula (an empty cell)",
              "\"\" or Empty: the walks down a column stop there", [&] {
                  excel.selectRange("D2");
                  const Variant text = exl->object("ActiveCell")->get("Formula");
                  const bool empty = text.isEmpty() || (text.type() == Variant::Type::Text && text.asText().empty());
                  excel.selectRange("A2");
                  return Finding{empty, answerText(text)};
              });
    log.check("ActiveCell.Offset(0, 0).Resize(1, 5).Formula", "row 2's texts as a 1x5 array", [&] {
        return sameBlock(exl->object("ActiveCell")
                             ->object("Offset", {std::int32_t{0}, std::int32_t{0}})
                             ->object("Resize", {std::int32_t{1}, std::int32_t{5}})
                             ->get("Formula"),
                         rowOf(kTable, 1, 1));
    });
    log.check("ActiveCell.Offset(0, 1).Range(\"A1\").Select", "B2 active, reading \"Марка\"", [&] {
        excel.selectRight();
        const std::string address = exl->object("ActiveCell")->get("Address").asText();
        Finding found = sameText(exl->object("ActiveCell")->get("Formula"), "Марка");
        found.ok = found.ok && address == "$B$2";
        found.answered = address + ", " + found.answered;
        return found;
    });
    log.check("ActiveCell.Offset(1, 0).Range(\"A1\").Select, ActiveCell.Row", "B3 active: row 3", [&] {
        excel.selectDown();
        return nearNumber(exl->object("ActiveCell")->get("Row"), 3);
    });
    log.check("Range(\"A1\").Select, ActiveCell.Offset(0, 0).Resize(4, 1).Formula",
              "column A's texts as a 4x1 array", [&] {
                  excel.selectRange("A1");
                  return sameBlock(exl->object("ActiveCell")
                                       ->object("Offset", {std::int32_t{0}, std::int32_t{0}})
                                       ->object("Resize", {std::int32_t{4}, std::int32_t{1}})
                                       ->get("Formula"),
                                   {{kTable[0][0]}, {kTable[1][0]}, {kTable[2][0]}, {""}});
              });
    log.check("Range(\"a1\", Cells(2, 3)).Select, Selection.Address", "\"$A$1:$C$2\"", [&] {
        excel.selectFromA1({2, 3});
        return sameText(exl->object("Selection")->get("Address"), "$A$1:$C$2");
    });
    log.check("Range(Cells(5, 1), Cells(4, 3)).Select, Selection.Address",
              "\"$A$4:$C$5\": the block between the corners, the lower one given first", [&] {
                  excel.selectBlock({5, 1}, {4, 3});
                  return sameText(exl->object("Selection")->get("Address"), "$A$4:$C$5");
              });
}

void checkSizes(const DispatchPtr& exl, excel::ExcelSurface& excel, CheckLog& log) {
    log.check("Columns(2).ColumnWidth", "a width from 0 to 255", [&] {
        const Variant width = exl->object("Columns", {std::int16_t{2}})->get("ColumnWidth");
        return Finding{width.isNumber() && width.toReal() >= 0 && width.toReal() <= 255, answerText(width)};
    });
    log.check("Columns(2).ColumnWidth = 12.5, then read", "12.5, to a pixel (0.15)", [&] {
        excel.setColumnWidth(2, 12.5);
        return nearNumber(exl->object("Columns", {std::int16_t{2}})->get("ColumnWidth"), 12.5, 0.15);
    });
    log.check("Columns(2).ColumnWidth = 300", "refused: the width fitting stops there", [&] {
        try {
            excel.setColumnWidth(2, 300);
        } catch (const automation::AutomationError& error) {
            return Finding{true, failureText(error)};
        }
        return Finding{false, "accepted; reads " + answerText(exl->object("Columns", {std::int16_t{2}})->get("ColumnWidth"))};
    });
    log.check("Rows(\"5:10\").RowHeight = 15, Rows(9).RowHeight = 30", "Rows(9).RowHeight reads 30", [&] {
        exl->object("Rows", {"5:10"})->put("RowHeight", 15.0);
        exl->object("Rows", {std::int32_t{9}})->put("RowHeight", 30.0);
        return nearNumber(exl->object("Rows", {std::int32_t{9}})->get("RowHeight"), 30);
    });
    log.check("Rows(\"5:7\").RowHeight, .Height (rows of 15 points)", "15 and 45", [&] {
        const DispatchPtr rows = exl->object("Rows", {"5:7"});
        const Finding height = nearNumber(rows->get("RowHeight"), 15);
        const Finding total = nearNumber(rows->get("Height"), 45);
        return Finding{height.ok && total.ok, height.answered + " and " + total.answered};
    });
    log.check("Rows(\"8:10\").RowHeight (rows of 15, 30 and 15 points)",
              "Null, or 15 (the first row's): the commands take either", [&] {
                  const Variant height = exl->object("Rows", {"8:10"})->get("RowHeight");
                  if (height.isNull()) return Finding{true, "Null: this Excel answers Null"};
                  Finding first = nearNumber(height, 15);
                  first.answered += first.ok ? ": this Excel answers the first row's height" : "";
                  return first;
              });
    log.check("Rows(\"8:10\").Height", "60", [&] { return nearNumber(exl->object("Rows", {"8:10"})->get("Height"), 60); });
    log.check("the page cutting's row heights of rows 5 to 10 (Rows(\"a:b\").RowHeight and .Height)",
              "15 15 15 15 30 15", [&] {
                  const std::vector<double> heights = excel::readRowHeights(excel, 5, 10);
                  return Finding{heights == std::vector<double>{15, 15, 15, 15, 30, 15}, heightsText(heights)};
              });
}

void checkArrayFormulas(excel::ExcelSurface& excel, CheckLog& log) {
    // Rows 12 and 13 hold keys, column A of rows 15 and 16 the keys the
    // formulas count.
    const std::string text = "=SUM(IF(R12C:R13C=RC1,1,0))";
    log.check("Range(Cells(15, 2), Cells(15, 2)).FormulaArray = " + quoted(text),
              "accepted: B15 holds an array formula of that R1C1 text", [&] {
                  excel.setBlockFormulas({12, 1}, {16, 3},
                                         arrayOf({{"", "a", "b"}, {"", "a", "a"}, {"", "", ""}, {"a", "", ""}, {"b", "", ""}}));
                  excel.setFormulaArray({15, 2}, {15, 2}, text);
                  return arrayFormulaIn(excel, {15, 2}, text);
              });
    log.check("Range(Cells(15, 2), Cells(15, 2)).AutoFill Destination:=Range(Cells(15, 2), Cells(15, 3)), Type:=0",
              "C15 holds the same R1C1 array formula", [&] {
                  excel.autoFill({15, 2}, {15, 2}, {15, 2}, {15, 3});
                  return arrayFormulaIn(excel, {15, 3}, text);
              });
    log.check("Range(Cells(15, 2), Cells(15, 3)).AutoFill Destination:=Range(Cells(15, 2), Cells(16, 3)), Type:=0",
              "C16 holds the same R1C1 array formula", [&] {
                  excel.autoFill({15, 2}, {15, 3}, {15, 2}, {16, 3});
                  return arrayFormulaIn(excel, {16, 3}, text);
              });
}

void checkMergingAndClearing(const DispatchPtr& exl, excel::ExcelSurface& excel, CheckLog& log) {
    log.check("Range(\"D5:D7\").Merge, Range(Cells(5, 4), Cells(7, 4)).MergeCells", "True", [&] {
        excel.mergeRange("D5:D7");
        const Variant merged = excel.block({5, 4}, {7, 4})->get("MergeCells");
        return Finding{merged.type() == Variant::Type::Bool && merged.asBool(), answerText(merged)};
    });
    log.check("Range(Cells(4, 4), Cells(7, 4)).MergeCells (D5:D7 merged)",
              "Null, or True: the merging takes either as touching merged cells", [&] {
                  const Variant merged = excel.block({4, 4}, {7, 4})->get("MergeCells");
                  const bool ok = merged.isNull() || (merged.type() == Variant::Type::Bool && merged.asBool());
                  return Finding{ok, answerText(merged)};
              });
    log.check("Range(Cells(9, 4), Cells(10, 4)).Select, Selection.Merge, Range(\"D9\").MergeArea.Address",
              "\"$D$9:$D$10\"", [&] {
                  excel.selectBlock({9, 4}, {10, 4});
                  excel.mergeSelection();
                  return sameText(exl->object("Range", {"D9"})->object("MergeArea")->get("Address"), "$D$9:$D$10");
              });
    log.check("Range(\"A3:C3\").ClearContents", "A3 to C3 read \"\"", [&] {
        excel.clearRange("A3:C3");
        return sameBlock(excel.block({3, 1}, {3, 3})->get("Formula"), {{"", "", ""}});
    });
    log.check("Range(\"A2:C2\").Select, Selection.ClearContents", "A2 to C2 read \"\"", [&] {
        excel.selectRange("A2:C2");
        excel.clearSelection();
        return sameBlock(excel.block({2, 1}, {2, 3})->get("Formula"), {{"", "", ""}});
    });
    log.check("Cells.Select, Selection.ClearContents",
              "contents gone, formats kept: A1 \"\", column B 12.5 wide, row 9 30 high, D5:D7 merged", [&] {
                  excel.selectAllCells();
                  excel.clearSelection();
                  const Finding a1 = sameText(exl->object("Range", {"A1"})->get("Formula"), "");
                  const Finding width = nearNumber(exl->object("Columns", {std::int16_t{2}})->get("ColumnWidth"), 12.5, 0.15);
                  const Finding height = nearNumber(exl->object("Rows", {std::int32_t{9}})->get("RowHeight"), 30);
                  const Variant merged = excel.block({5, 4}, {7, 4})->get("MergeCells");
                  const bool stillMerged = merged.type() == Variant::Type::Bool && merged.asBool();
                  return Finding{a1.ok && width.ok && height.ok && stillMerged,
                                 "A1 " + a1.answered + ", width " + width.answered + ", height " + height.answered +
                                     ", MergeCells " + answerText(merged)};
              });
}

// The title block's properties, read as the layout reads them: a
// workbook that lacks one answers Item with E_INVALIDARG, which leaves its
// cell empty.
void checkDocumentProperties(const DispatchPtr& exl, excel::ExcelSurface& excel, CheckLog& log) {
    log.check("ActiveWorkbook.CustomDocumentProperties.Count", "a whole number, 0 or more", [&] {
        const Variant count = exl->object("ActiveWorkbook")->object("CustomDocumentProperties")->get("Count");
        return Finding{count.isNumber() && count.toReal() >= 0, answerText(count)};
    });
    log.check("ActiveWorkbook.CustomDocumentProperties.Item(\"Обозначение\") of a workbook without it",
              "refused with E_INVALIDARG (0x80070057): the title block's cell stays empty", [&] {
                  try {
                      exl->object("ActiveWorkbook")->object("CustomDocumentProperties")->object("Item", {"Обозначение"});
                  } catch (const automation::AutomationError& error) {
                      return Finding{error.number() == automation::hresult::kInvalidArgument, failureText(error)};
                  }
                  return Finding{false, "found"};
              });
    log.check("the title block's reading of the properties (Count, Item(name).Value)",
              "none from the scratch workbook", [&] {
                  const auto found = excel.customDocumentProperties({"Обозначение", "Дата"});
                  return Finding{found.empty(), std::to_string(found.size()) + " found"};
              });
}

}  // namespace

void fillTable(const DispatchPtr& exl) {
    excel::ExcelSurface excel(exl);
    excel.setBlockFormulas({1, 1}, {3, 4}, arrayOf(kTable));
}

void checkExcel(const DispatchPtr& exl, CheckLog& log) {
    excel::ExcelSurface excel(exl);
    checkEmptySheet(exl, excel, log);
    checkCellsAndMoves(exl, excel, log);
    checkSizes(exl, excel, log);
    checkArrayFormulas(excel, log);
    checkMergingAndClearing(exl, excel, log);
    checkDocumentProperties(exl, excel, log);
}

}  // namespace cabledraw::office_check
