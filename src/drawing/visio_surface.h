#pragma once
// The Visio operations of the page layout, each written as the member chain
// the layout calls, from the application object `vis`: one invoke per
// member. The objects a chain passes through are kept once reached (the
// active drawing's Pages, the active window, the shown page and its
// Shapes, the pages by number, the masters), so a later operation starts
// from them: what the layout shows, adds or makes is what they then stand
// for, and making a new drawing lets go of them. Every operation fails
// with AutomationError when Visio refuses a call, and with error 91 when
// no Visio has been attached.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "automation/dispatch.h"

namespace cabledraw::drawing {

// Documents.OpenEx flags: visOpenRO + visOpenDocked, as a stencil opens
// from Visio's own menu.
inline constexpr std::int16_t kStencilOpenFlags = 2 + 4;

// The stencil document the masters were taken from.
struct StencilDocument {
    std::string name;    // its Name in Visio
    bool opened = false; // opened by this surface, not found open
};

// Where a pasted block goes: the formulas of its pin and local pin, in
// universal syntax.
struct Placement {
    std::string pinX, pinY, locPinX, locPinY;
};

struct CellReading {
    std::string formula;  // universal syntax
    double millimetres = 0;
};

class VisioSurface {
public:
    // `stencilFile`: the stencil opened when none is open.
    VisioSurface(automation::DispatchPtr vis, std::string stencilFile);

    // Documents.Add(path): a new drawing from the template, made active;
    // with AlertResponse IDOK for the call and put back after it, also when
    // it fails (so with OpenEx below).
    void addDocument(const std::string& templatePath);
    // ActiveDocument.Pages.Count
    int pageCount();
    // ActiveDocument.Pages.Add: a new last page, shown in the active window.
    automation::DispatchPtr addPage();
    // ActiveDocument.Application.ActivePage.Name = name
    void nameShownPage(const std::string& name);
    // ActiveDocument.Application.ActiveWindow.Page =
    //     ActiveDocument.Application.ActiveDocument.Pages.Item(k)
    // Page k is looked up once until a page is added or a drawing made.
    void showPage(int k);
    // ActiveDocument.Pages.Item(k), looked up as showPage looks it up.
    automation::DispatchPtr page(int k);

    // Application.Documents: Count, then Item(i).Name for each document up
    // to the stencil; when none is open, Documents.OpenEx(stencil file,
    // visOpenRO + visOpenDocked). Looked up once.
    const StencilDocument& stencil();
    // Whether stencil() has found or opened it.
    bool stencilKnown() const { return stencilMasters_ != nullptr; }
    // stencil.Masters.ItemU(name)
    automation::DispatchPtr master(std::string_view universalName);
    // Application.ActiveWindow.Page.Drop(master, 0, 0)
    void drop(const automation::DispatchPtr& master);
    // page.Drop(master, 0, 0): the shape dropped. On a page not shown the
    // drop lands there all the same.
    static automation::DispatchPtr drop(automation::Dispatch& page, const automation::DispatchPtr& master);
    // page.DropMany(masters, 0 0 0 0 ..., ids): the masters dropped in
    // their order, each at 0, 0, in one call; the shape IDs it answers are
    // not needed.
    static void dropMany(automation::Dispatch& page, const std::vector<automation::DispatchPtr>& masters);

    // Application.ActiveWindow.Page.Shapes.Count
    int shapeCount();
    // Application.ActiveWindow.Page.Shapes.Item(m).Type
    int shapeType(int m);
    // shape.Type
    static int shapeType(automation::Dispatch& shape);
    // Application.ActiveWindow.Page.Shapes.Item(m).Delete
    void deleteShape(int m);

    // Application.ActiveWindow.Page.PasteSpecial(format, True, False), the
    // format "Link Source" by its number in this session: the copied cells
    // as one linked object, then the only selected shape.
    void pasteLinkedBlock();
    // The number of "Link Source" in this session, looked up once.
    std::int32_t linkFormat();
    // ActiveWindow.Selection.Item(1)
    automation::DispatchPtr selectedShape();

    // shape.SetFormulas(stream of PinX, PinY, LocPinX, LocPinY, formulas,
    // visSetUniversalSyntax): the four cells in one call.
    static void place(automation::Dispatch& shape, const Placement& placement);
    // shape.Cells(name).FormulaU: universal syntax, as place() writes it.
    static std::string cellFormula(automation::Dispatch& shape, std::string_view cell);
    // shape.Cells(name): its FormulaU and its Result("mm").
    static CellReading readCell(automation::Dispatch& shape, std::string_view cell);
    // shape.CellExistsU(name, False): whether the shape has the cell, its
    // own or its master's.
    static bool cellExists(automation::Dispatch& shape, std::string_view cell);
    // shape.CellsRowIndexU(name): the cell's row in its section.
    static std::int16_t rowIndex(automation::Dispatch& shape, std::string_view cell);
    // shape.SetFormulas(stream of the Value cells of shape data rows
    // `rows`, formulas, visSetUniversalSyntax): the rows' values in one call.
    static void setDataValues(automation::Dispatch& shape, const std::vector<std::int16_t>& rows,
                              const std::vector<std::string>& formulas);

private:
    automation::Dispatch& vis();
    automation::Dispatch& pages();         // ActiveDocument.Pages
    automation::Dispatch& activeWindow();  // ActiveWindow
    automation::Dispatch& shownPage();     // Application.ActiveWindow.Page
    automation::Dispatch& shownShapes();   // the shown page's Shapes
    void pageShown(automation::DispatchPtr page);

    automation::Dispatch& stencilMasters();

    automation::DispatchPtr vis_;
    std::string stencilFile_;
    StencilDocument stencil_;
    automation::DispatchPtr stencilMasters_;
    automation::DispatchPtr pages_;
    automation::DispatchPtr window_;
    automation::DispatchPtr shown_;
    automation::DispatchPtr shapes_;
    std::map<int, automation::DispatchPtr> pageItems_;
    std::optional<std::int32_t> linkFormat_;
    std::map<std::string, automation::DispatchPtr, std::less<>> masters_;
};

}  // namespace cabledraw::drawing
