#include "office_check/visio_checks.h"

#include <string>
#include <vector>

#include "automation/automation_error.h"
#include "automation/shape_types.h"
#include "automation/stencil_names.h"
#include "drawing/stencil_masters.h"
#include "office_check/answer_text.h"
#include "office_check/probes.h"

namespace cabledraw::office_check {

using automation::DispatchPtr;
using automation::Variant;
using automation::VariantArray;

namespace {

using automation::kLinkedBlockType;
const std::vector<std::string> kMasters = {std::string(drawing::kFrameMaster),
                                           std::string(drawing::kFirstTitleBlockMaster),
                                           std::string(drawing::kLaterTitleBlockMaster)};

std::string pageName(automation::Dispatch& vis, int k) {
    return vis.object("ActiveDocument")->object("Pages")->object("Item", {std::int32_t{k}})->get("Name").asText();
}

std::string shownPageName(automation::Dispatch& vis) { return vis.object("ActivePage")->get("Name").asText(); }

}  // namespace

void checkPagesAndMasters(automation::Dispatch& vis, drawing::VisioSurface& visio, CheckLog& log) {
    int pages = 0;
    log.check("ActiveDocument.Pages.Count", "one page or more", [&] {
        const Variant count = vis.object("ActiveDocument")->object("Pages")->get("Count");
        pages = wholeNumber(count);
        return Finding{pages >= 1, answerText(count)};
    });
    log.check("ActiveDocument.Pages.Add", "a new last page, then the shown page", [&] {
        visio.addPage();
        const int count = visio.pageCount();
        const std::string last = pageName(vis, count);
        const std::string shown = shownPageName(vis);
        return Finding{count == pages + 1 && shown == last,
                       std::to_string(count) + " pages, \"" + last + "\" last, \"" + shown + "\" shown"};
    });
    log.check("ActiveDocument.Application.ActivePage.Name = \"2\"", "the shown page named \"2\"", [&] {
        visio.nameShownPage("2");
        return sameText(vis.object("ActivePage")->get("Name"), "2");
    });
    std::string first;
    log.check("ActiveDocument.Application.ActivePage.Name = the first page's name",
              "accepted, two pages then sharing the name, or refused (the layout's step naming a page then fails)",
              [&] {
                  first = pageName(vis, 1);
                  try {
                      visio.nameShownPage(first);
                  } catch (const automation::AutomationError& error) {
                      return Finding{true, "refused: " + failureText(error)};
                  }
                  const std::string named = shownPageName(vis);
                  visio.nameShownPage("2");
                  return Finding{true, named == first ? "accepted: two pages named \"" + first + "\""
                                                      : "accepted as \"" + named + "\""};
              });
    log.check("ActiveDocument.Application.ActiveWindow.Page = ActiveDocument.Pages.Item(1)",
              "page 1 shown in the active window", [&] {
                  visio.showPage(1);
                  const std::string window = vis.object("ActiveWindow")->object("Page")->get("Name").asText();
                  const std::string active = shownPageName(vis);
                  return Finding{window == first && active == first,
                                 "ActiveWindow.Page \"" + window + "\", ActivePage \"" + active + "\""};
              });

    const bool stencilFound = log.check(
        "Application.Documents.Item(i).Name, else Documents.OpenEx(stencil file, visOpenRO + visOpenDocked)",
        "the stencil open as \"" + std::string(automation::kStencilName) + "\" or \"" +
            std::string(automation::kStencilFileName) + "\" (any letter case), or opened from beside the program",
        [&] {
            const drawing::StencilDocument& stencil = visio.stencil();
            return Finding{true, (stencil.opened ? "opened as \"" : "open as \"") + stencil.name + "\""};
        });
    if (!stencilFound)
        log.adviseOnLast("open the stencil " + std::string(automation::kStencilFileName) +
                         " in Visio, or put it beside cabledraw.exe, where the program opens it");
    std::vector<DispatchPtr> masters;
    for (const std::string& name : kMasters) {
        if (!stencilFound) break;
        log.check("stencil.Masters.ItemU(\"" + name + "\")", "the master, from the stencil", [&] {
            const DispatchPtr master = visio.master(name);
            masters.push_back(master);
            return sameText(master->get("NameU"), name);
        });
    }
    if (masters.size() != kMasters.size()) {
        log.notTried("Application.ActiveWindow.Page.Drop, .DropMany", "the masters dropped",
                     stencilFound ? "a master was not found" : "the stencil was not found");
        return;
    }
    log.check("Application.ActiveWindow.Page.Drop(master, 0, 0)", "one shape more, not of type " + std::to_string(kLinkedBlockType), [&] {
        const int before = visio.shapeCount();
        visio.drop(masters[0]);
        const int after = visio.shapeCount();
        const int type = visio.shapeType(after);
        return Finding{after == before + 1 && type != kLinkedBlockType,
                       std::to_string(after - before) + " shape(s) more, of type " + std::to_string(type)};
    });
    log.check("Application.ActiveWindow.Page.DropMany(masters, positions, ids), all by reference",
              "2 dropped, two shapes more, their IDs a list of 2 Integer", [&] {
                  const int before = visio.shapeCount();
                  const Variant ids = Variant::reference(VariantArray::emptyList(automation::ItemType::Int16));
                  const Variant dropped = vis.object("Application")
                                              ->object("ActiveWindow")
                                              ->object("Page")
                                              ->call("DropMany",
                                                     {Variant::reference(VariantArray::list({masters[1], masters[2]})),
                                                      Variant::reference(VariantArray::list({0.0, 0.0, 0.0, 0.0})),
                                                      ids});
                  const int after = visio.shapeCount();
                  const Variant& given = ids.referenced();
                  const bool listOfTwo = given.type() == Variant::Type::Array && given.asArray().dimensions == 1 &&
                                         given.asArray().cols == 2 &&
                                         given.asArray().itemType == automation::ItemType::Int16;
                  return Finding{dropped.isNumber() && wholeNumber(dropped) == 2 && after == before + 2 && listOfTwo,
                                 answerText(dropped) + ", " + std::to_string(after - before) + " shape(s) more, IDs " +
                                     answerText(given)};
              });
    // The title block just dropped, filled as the layout fills it.
    log.check("Shape.CellExistsU(\"Prop.Designation\", 0), CellsRowIndexU, SetFormulas(visSectionProp) of a "
              "form-6 title block",
              "its designation written and read back by Cells(\"Prop.Designation\").FormulaU, or no such row (a "
              "stencil without the shape data, whose title blocks stay as they are)",
              [&] {
                  const DispatchPtr shape = vis.object("Application")->object("ActiveWindow")->object("Page")
                                                ->object("Shapes")->object("Item", {std::int32_t{visio.shapeCount()}});
                  if (!drawing::VisioSurface::cellExists(*shape, "Prop.Designation")) return Finding{true, "no such row"};
                  const std::int16_t row = drawing::VisioSurface::rowIndex(*shape, "Prop.Designation");
                  drawing::VisioSurface::setDataValues(*shape, {row}, {"\"ВЛМ-0421\""});
                  return sameText(shape->object("Cells", {"Prop.Designation"})->get("FormulaU"), "\"ВЛМ-0421\"");
              });
}

}  // namespace cabledraw::office_check
