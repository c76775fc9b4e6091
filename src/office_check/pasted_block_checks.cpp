#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "automation/shape_types.h"
#include "drawing/block_placement.h"
#include "drawing/page_geometry.h"
#include "excel/excel_surface.h"
#include "office_check/answer_text.h"
#include "office_check/excel_checks.h"
#include "office_check/probes.h"
#include "office_check/visio_checks.h"
#include "platform/length_units.h"
#include "platform/clipboard_format.h"

namespace cabledraw::office_check {

using automation::DispatchPtr;
using automation::Variant;

namespace {

using automation::kLinkedBlockType;
using platform::kMmPerInch;
constexpr int kPastesInARow = 3;

// What a formula text ends in: a length unit after a number ("10.5833 mm"),
// or nothing, a bare number being inches.
std::string unitOf(const std::string& formula) {
    std::size_t end = formula.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(formula[end - 1]))) --end;
    std::size_t start = end;
    while (start > 0 && std::isalpha(static_cast<unsigned char>(formula[start - 1]))) --start;
    return formula.substr(start, end - start);
}

// Paste and the pasted shape: one more shape on the page, and the
// selection of the active window holding just it, a linked block.
Finding pastedBlock(automation::Dispatch& vis, drawing::VisioSurface& visio, DispatchPtr& shape) {
    const int before = visio.shapeCount();
    visio.pasteLinkedBlock();
    const int after = visio.shapeCount();
    const Variant selected = vis.object("ActiveWindow")->object("Selection")->get("Count");
    shape = visio.selectedShape();
    const Variant type = shape->get("Type");
    return {after == before + 1 && wholeNumber(selected) == 1 && wholeNumber(type) == kLinkedBlockType,
            std::to_string(after - before) + " shape(s) more, Selection.Count " + answerText(selected) +
                ", Selection.Item(1).Type " + answerText(type)};
}

// "Link Source" as the paste names it: its name and this session's number.
std::string linkFormatText(drawing::VisioSurface& visio) {
    char hex[16];
    std::snprintf(hex, sizeof hex, "0x%04X", static_cast<unsigned>(visio.linkFormat()));
    return "\"" + std::string(platform::kLinkSourceFormat) + "\" = " + std::to_string(visio.linkFormat()) + " (" + hex +
           ")";
}

std::string formatList(const std::vector<platform::ClipboardFormat>& formats) {
    std::string list;
    for (const auto& format : formats) {
        if (!list.empty()) list += ", ";
        list += format.name + " " + std::to_string(format.number);
    }
    return list.empty() ? "nothing" : list;
}

std::string formulaU(automation::Dispatch& shape, const char* cell) {
    return drawing::VisioSurface::cellFormula(shape, cell);
}

double resultIU(automation::Dispatch& shape, const char* cell) {
    return shape.object("CellsU", {std::string(cell)})->get("ResultIU").toReal();
}

}  // namespace

void checkPastedBlocks(const DispatchPtr& exl, automation::Dispatch& vis, drawing::VisioSurface& visio,
                       platform::ClipboardText* clipboard, CheckLog& log) {
    excel::ExcelSurface excel(exl);
    fillTable(exl);
    DispatchPtr header;
    std::string format;
    log.check("RegisterClipboardFormat(\"" + std::string(platform::kLinkSourceFormat) + "\")",
              "the number of the linked paste's format in this session", [&] {
                  format = linkFormatText(visio);
                  return Finding{true, format};
              });
    bool linkOffered = true;
    log.check("Range(\"a1\", Cells(2, 3)).Select, Selection.Copy, then the clipboard's formats",
              "what Excel's copy put on the clipboard, \"" + std::string(platform::kLinkSourceFormat) + "\" among them",
              [&] {
                  excel.selectFromA1({2, 3});
                  excel.copySelection();
                  if (!clipboard) return Finding{true, "not read: the clipboard is not the system's"};
                  const auto formats = clipboard->formats();
                  linkOffered = std::any_of(formats.begin(), formats.end(), [](const auto& offered) {
                      return offered.name == platform::kLinkSourceFormat;
                  });
                  return Finding{linkOffered, formatList(formats)};
              });
    log.check("Application.ActiveWindow.Page.PasteSpecial(" + format + ", True, False)",
              "one linked block (type " + std::to_string(kLinkedBlockType) + ") more, then the only selected shape", [&] {
                  Finding found = pastedBlock(vis, visio, header);
                  if (!found.ok && !linkOffered)
                      found.answered += "; Excel's copy offered no \"Link Source\": copy from a workbook saved "
                                        "as a file, with Excel not in cell edit mode";
                  return found;
              });
    if (!header) {
        log.notTried("the pasted block's placement and height", "the placement formulas", "nothing was pasted");
        return;
    }
    const drawing::Placement headerPlace = drawing::headerPlacement();
    const std::string headerPlaceText = quoted(headerPlace.pinX) + ", " + quoted(headerPlace.pinY) + ", " +
                                        quoted(headerPlace.locPinX) + ", " + quoted(headerPlace.locPinY);
    log.check("ActiveWindow.Selection.Item(1).SetFormulas(PinX PinY LocPinX LocPinY, formulas, 8), "
              "then the last shape's Cells(...).FormulaU",
              "the pasted shape is the selected one: " + headerPlaceText, [&] {
                  drawing::VisioSurface::place(*header, headerPlace);
                  const DispatchPtr last =
                      vis.object("ActiveWindow")->object("Page")->object("Shapes")->object("Item", {std::int32_t{visio.shapeCount()}});
                  const std::string answer = quoted(formulaU(*last, "PinX")) + ", " + quoted(formulaU(*last, "PinY")) +
                                             ", " + quoted(formulaU(*last, "LocPinX")) + ", " +
                                             quoted(formulaU(*last, "LocPinY"));
                  return Finding{answer == headerPlaceText, answer};
              });
    std::string headerHeight;
    log.check("shape.Cells(\"height\").FormulaU (the header height)",
              "a length, with a unit or without one (inches): the body blocks go " +
                  drawing::millimetresFormula(drawing::kBlockTopMm) + " less it",
              [&] {
                  headerHeight = formulaU(*header, "height");
                  const std::string unit = unitOf(headerHeight);
                  return Finding{!headerHeight.empty() && resultIU(*header, "Height") > 0,
                                 quoted(headerHeight) + (unit.empty() ? ", without a unit" : ", in " + unit)};
              });
    log.check("shape.Cells(\"height\").Result(\"mm\") (the header height in millimetres)",
              "the header block's height, as its Height cell gives it", [&] {
                  const double millimetres = drawing::VisioSurface::readCell(*header, "height").millimetres;
                  const double height = resultIU(*header, "Height") * kMmPerInch;
                  return Finding{std::abs(millimetres - height) < 1e-3,
                                 numberText(std::round(millimetres * 1e4) / 1e4) + " mm, Height " +
                                     numberText(std::round(height * 1e4) / 1e4) + " mm"};
              });
    DispatchPtr body;
    log.check("Range(\"A2:C3\").Select, Range(\"A2:C3\").Copy, then PasteSpecial(" + format + ", True, False)",
              "one linked block (type " + std::to_string(kLinkedBlockType) + ") more, then the only selected shape", [&] {
                  excel.selectAndCopyRange(kBodyBlock);
                  return pastedBlock(vis, visio, body);
              });
    if (body && !headerHeight.empty())
        log.check("the body block's PinY = \"" + drawing::millimetresFormula(drawing::kBlockTopMm) +
                      "-\" & the header height, LocPinY = \"" + drawing::bodyPlacement(headerHeight).locPinY + "\"",
                  "its top edge " + drawing::millimetresFormula(drawing::kRowsOverlapHeaderMm) +
                      " above the header block's bottom edge",
                  [&] {
                      drawing::VisioSurface::place(*body, drawing::bodyPlacement(headerHeight));
                      const double headerBottom = resultIU(*header, "PinY");
                      const double bodyTop = resultIU(*body, "PinY") - resultIU(*body, "LocPinY") + resultIU(*body, "Height");
                      const double gapMm = (bodyTop - headerBottom) * kMmPerInch;
                      return Finding{std::abs(gapMm - drawing::kRowsOverlapHeaderMm) < 1e-6, numberText(std::round(gapMm * 1e4) / 1e4) + " mm above"};
                  });
    log.check("Worksheets(name).UsedRange.Count, .Formula, .Copy, then PasteSpecial(" + format + ", True, False)",
              "the closing page's block: the sheet's used range, more than one cell, pasted as one linked block", [&] {
                  const std::string sheet = exl->object("ActiveSheet")->get("Name").asText();
                  const Variant count = exl->object("Worksheets", {sheet})->object("UsedRange")->get("Count");
                  if (!excel.copyUsedRange(sheet)) return Finding{false, "UsedRange.Count " + answerText(count) + ", empty"};
                  DispatchPtr used;
                  Finding found = pastedBlock(vis, visio, used);
                  found.ok = found.ok && wholeNumber(count) > 1;
                  found.answered = "UsedRange.Count " + answerText(count) + "; " + found.answered;
                  return found;
              });
    log.check("Selection.Copy and PasteSpecial, " + std::to_string(kPastesInARow) + " times in a row",
              "every paste a linked block (a busy application or a held clipboard is waited for)", [&] {
                  int pasted = 0;
                  for (int round = 0; round < kPastesInARow; ++round) {
                      excel.copySelection();
                      DispatchPtr shape;
                      if (pastedBlock(vis, visio, shape).ok) ++pasted;
                  }
                  return Finding{pasted == kPastesInARow, std::to_string(pasted) + " pasted as linked blocks"};
              });
    log.check("Shapes.Item(m).Type, then .Delete where it is " + std::to_string(kLinkedBlockType) +
                  ", m from Shapes.Count down to 1",
              "the pasted blocks gone, the three dropped shapes kept", [&] {
                  for (int m = visio.shapeCount(); m >= 1; --m)
                      if (visio.shapeType(m) == kLinkedBlockType) visio.deleteShape(m);
                  int blocks = 0;
                  const int left = visio.shapeCount();
                  for (int m = 1; m <= left; ++m) blocks += visio.shapeType(m) == kLinkedBlockType;
                  return Finding{blocks == 0 && left == 3, std::to_string(left) + " shape(s) left, " +
                                                               std::to_string(blocks) + " of type " + std::to_string(kLinkedBlockType)};
              });
}

}  // namespace cabledraw::office_check
