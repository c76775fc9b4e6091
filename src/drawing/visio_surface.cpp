#include "drawing/visio_surface.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "automation/automation_error.h"
#include "automation/stencil_names.h"
#include "drawing/visio_alerts.h"
#include "errors/error.h"
#include "platform/ascii_case.h"
#include "platform/clipboard_format.h"

namespace cabledraw::drawing {

using automation::DispatchPtr;
using automation::Variant;

namespace {

constexpr std::int32_t kFailed = static_cast<std::int32_t>(0x80004005);  // E_FAIL

// The transform cells of a shape as a cell stream names them: section
// visSectionObject, row visRowXFormOut, then the cell.
constexpr std::int16_t kSectionObject = 1;
constexpr std::int16_t kRowXFormOut = 1;
constexpr std::int16_t kPinX = 0, kPinY = 1, kLocPinX = 4, kLocPinY = 5;
constexpr std::int16_t kUniversalSyntax = 8;
// The Value cell of a shape data row: section visSectionProp, the row,
// cell visCustPropsValue.
constexpr std::int16_t kSectionProp = 243;
constexpr std::int16_t kCustPropsValue = 0;

int wholeNumber(const Variant& value) { return static_cast<int>(value.toReal()); }

bool isStencilName(std::string_view name) {
    return platform::equalsIgnoringAsciiCase(name, automation::kStencilName) ||
           platform::equalsIgnoringAsciiCase(name, automation::kStencilFileName);
}

}  // namespace

VisioSurface::VisioSurface(DispatchPtr vis, std::string stencilFile)
    : vis_(std::move(vis)), stencilFile_(std::move(stencilFile)) {}

automation::Dispatch& VisioSurface::vis() {
    if (!vis_)
        throw automation::AutomationError(91, "cabledraw",
                                          "Object variable or With block variable not set");
    return *vis_;
}

automation::Dispatch& VisioSurface::pages() {
    if (!pages_) pages_ = vis().object("ActiveDocument")->object("Pages");
    return *pages_;
}

automation::Dispatch& VisioSurface::activeWindow() {
    if (!window_) window_ = vis().object("ActiveWindow");
    return *window_;
}

automation::Dispatch& VisioSurface::shownPage() {
    if (!shown_) pageShown(vis().object("Application")->object("ActiveWindow")->object("Page"));
    return *shown_;
}

automation::Dispatch& VisioSurface::shownShapes() {
    if (!shapes_) shapes_ = shownPage().object("Shapes");
    return *shapes_;
}

void VisioSurface::pageShown(DispatchPtr page) {
    shown_ = std::move(page);
    shapes_.reset();
}

// The new drawing comes with its own pages and window.
void VisioSurface::addDocument(const std::string& templatePath) {
    pages_.reset();
    window_.reset();
    pageItems_.clear();
    pageShown(nullptr);
    automation::Dispatch& application = vis();
    withAlertsAnswered(application, [&] { return application.object("Documents")->call("Add", {templatePath}); });
}

int VisioSurface::pageCount() { return wholeNumber(pages().get("Count")); }

// Foreground pages go before any background pages, so an added page may
// move the pages after it.
DispatchPtr VisioSurface::addPage() {
    pageItems_.clear();
    pageShown(pages().object("Add"));
    return shown_;
}

void VisioSurface::nameShownPage(const std::string& name) { shownPage().put("Name", name); }

void VisioSurface::showPage(int k) {
    DispatchPtr shown = page(k);
    activeWindow().put("Page", shown);
    pageShown(std::move(shown));
}

DispatchPtr VisioSurface::page(int k) {
    DispatchPtr& item = pageItems_[k];
    if (!item) item = pages().object("Item", {static_cast<std::int32_t>(k)});
    return item;
}

const StencilDocument& VisioSurface::stencil() {
    stencilMasters();
    return stencil_;
}

automation::Dispatch& VisioSurface::stencilMasters() {
    if (stencilMasters_) return *stencilMasters_;
    const DispatchPtr documents = vis().object("Application")->object("Documents");
    const int count = wholeNumber(documents->get("Count"));
    for (int i = 1; i <= count; ++i) {
        const DispatchPtr document = documents->object("Item", {static_cast<std::int32_t>(i)});
        const std::string name = document->get("Name").asText();
        if (isStencilName(name)) {
            stencilMasters_ = document->object("Masters");
            stencil_ = {name, false};
            return *stencilMasters_;
        }
    }
    const DispatchPtr document = withAlertsAnswered(
        vis(), [&] { return documents->object("OpenEx", {stencilFile_, kStencilOpenFlags}); });
    const std::string name = document->get("Name").asText();
    stencilMasters_ = document->object("Masters");
    stencil_ = {name, true};
    return *stencilMasters_;
}

DispatchPtr VisioSurface::master(std::string_view universalName) {
    const auto known = masters_.find(universalName);
    if (known != masters_.end()) return known->second;
    DispatchPtr master = stencilMasters().object("ItemU", {std::string(universalName)});
    masters_.emplace(universalName, master);
    return master;
}

void VisioSurface::drop(const DispatchPtr& master) { drop(shownPage(), master); }

DispatchPtr VisioSurface::drop(automation::Dispatch& page, const DispatchPtr& master) {
    return page.object("Drop", {master, std::int16_t{0}, std::int16_t{0}});
}

// All three lists by reference, as a late-bound Basic caller passes its
// array variables, since Visio declares them as arrays by reference.
void VisioSurface::dropMany(automation::Dispatch& page, const std::vector<DispatchPtr>& masters) {
    std::vector<Variant> objects(masters.begin(), masters.end());
    std::vector<Variant> positions(2 * masters.size(), Variant(0.0));
    page.call("DropMany",
                     {Variant::reference(automation::VariantArray::list(std::move(objects))),
                      Variant::reference(automation::VariantArray::list(std::move(positions))),
                      Variant::reference(automation::VariantArray::emptyList(automation::ItemType::Int16))});
}

int VisioSurface::shapeCount() { return wholeNumber(shownShapes().get("Count")); }

int VisioSurface::shapeType(int m) {
    return wholeNumber(shownShapes().object("Item", {static_cast<std::int32_t>(m)})->get("Type"));
}

int VisioSurface::shapeType(automation::Dispatch& shape) { return wholeNumber(shape.get("Type")); }

void VisioSurface::deleteShape(int m) { shownShapes().object("Item", {static_cast<std::int32_t>(m)})->call("Delete"); }

std::int32_t VisioSurface::linkFormat() {
    if (!linkFormat_) {
        try {
            linkFormat_ = static_cast<std::int32_t>(platform::registeredClipboardFormat(platform::kLinkSourceFormat));
        } catch (const errors::Error& e) {
            throw automation::AutomationError(kFailed, "cabledraw", e.what());
        }
    }
    return *linkFormat_;
}

void VisioSurface::pasteLinkedBlock() { shownPage().call("PasteSpecial", {linkFormat(), true, false}); }

DispatchPtr VisioSurface::selectedShape() {
    return activeWindow().object("Selection")->object("Item", {std::int16_t{1}});
}

void VisioSurface::place(automation::Dispatch& shape, const Placement& placement) {
    std::vector<Variant> stream;
    for (const std::int16_t cell : {kPinX, kPinY, kLocPinX, kLocPinY})
        stream.insert(stream.end(), {Variant(kSectionObject), Variant(kRowXFormOut), Variant(cell)});
    const auto formulas = automation::VariantArray::list(
        {placement.pinX, placement.pinY, placement.locPinX, placement.locPinY});
    shape.call("SetFormulas", {automation::VariantArray::list(std::move(stream)), formulas, kUniversalSyntax});
}

std::string VisioSurface::cellFormula(automation::Dispatch& shape, std::string_view cell) {
    return shape.object("Cells", {std::string(cell)})->get("FormulaU").asText();
}

bool VisioSurface::cellExists(automation::Dispatch& shape, std::string_view cell) {
    return shape.get("CellExistsU", {std::string(cell), std::int16_t{0}}).toReal() != 0;
}

std::int16_t VisioSurface::rowIndex(automation::Dispatch& shape, std::string_view cell) {
    return static_cast<std::int16_t>(shape.get("CellsRowIndexU", {std::string(cell)}).toReal());
}

void VisioSurface::setDataValues(automation::Dispatch& shape, const std::vector<std::int16_t>& rows,
                                 const std::vector<std::string>& formulas) {
    std::vector<Variant> stream;
    for (const std::int16_t row : rows) stream.insert(stream.end(), {Variant(kSectionProp), Variant(row), Variant(kCustPropsValue)});
    std::vector<Variant> texts(formulas.begin(), formulas.end());
    shape.call("SetFormulas", {automation::VariantArray::list(std::move(stream)),
                               automation::VariantArray::list(std::move(texts)), kUniversalSyntax});
}

CellReading VisioSurface::readCell(automation::Dispatch& shape, std::string_view cell) {
    const automation::DispatchPtr found = shape.object("Cells", {std::string(cell)});
    return {found->get("FormulaU").asText(), found->get("Result", {"mm"}).toReal()};
}

}  // namespace cabledraw::drawing
