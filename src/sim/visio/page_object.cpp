#include "platform/clipboard_format.h"
#include "sim/visio/drop_many.h"
#include "sim/visio/formula.h"
#include "sim/visio/arguments.h"
#include "sim/visio/visio_errors.h"
#include "sim/visio/visio_objects.h"

namespace cabledraw::sim::visio {

using automation::DispatchPtr;
using automation::Variant;

namespace {

// An optional true/false argument, absent meaning false.
bool flag(const Call& call, size_t index) {
    if (!call.given(index)) return false;
    const Variant& value = call.args[index];
    if (value.type() == Variant::Type::Bool) return value.asBool();
    if (value.isNumber()) return value.toReal() != 0;
    refuse("PasteSpecial: argument " + std::to_string(index + 1) + " must be True or False.");
}

class PageObject final : public TableDispatch<PageObject> {
public:
    PageObject(VisioContextPtr context, std::shared_ptr<Document> document, std::shared_ptr<Page> page)
        : context_(std::move(context)), document_(std::move(document)), page_(std::move(page)) {}

    std::shared_ptr<Page> page() const { return page_; }

    static MemberTable<PageObject> members() {
        return {"Page", bindingErrors(), {
            {"Name", {}, &PageObject::name, &PageObject::rename},
            {"Shapes", {}, &PageObject::shapes},
            {"Document", {}, &PageObject::document},
            {"Application", {}, &PageObject::application},
            {"Drop", {"ObjectToDrop", "xPos", "yPos"}, &PageObject::dropOne, nullptr, 3},
            {"DropMany", {"ObjectsToInstance", "xyArray", "IDArray"}, &PageObject::dropMany, nullptr, 3},
            {"PasteSpecial", {"Format", "Link", "DisplayAsIcon"}, &PageObject::paste, nullptr, 1},
        }};
    }

private:
    Variant name(const Call&) { return page_->name; }
    void rename(const Call&, const Variant& value) { page_->name = coercedText(value, "a page name"); }
    Variant shapes(const Call&) { return makeShapes(context_, page_); }
    Variant document(const Call&) { return makeDocument(context_, document_); }
    Variant application(const Call&) { return makeApplication(context_); }

    Variant dropOne(const Call& call) {
        const auto& args = call.args;
        if (!args[1].isNumber() || !args[2].isNumber()) refuse("Drop: the position must be numbers.");
        return makeShape(context_, page_, drop(masterArgument(args[0]), args[1].toReal(), args[2].toReal()));
    }

    // The master's pin lands where it is dropped (in inches, Visio's
    // internal unit); the drawing keeps its own copy of the master.
    std::shared_ptr<Shape> drop(const std::shared_ptr<const Master>& master, double x, double y) {
        if (!document_->findMaster(master->name)) document_->masters.push_back(master);
        auto shape = std::make_shared<Shape>();
        shape->type = master->type;
        shape->master = master->name;
        shape->data = master->data;
        const Placement& place = master->placement;
        shape->cells.define("PinX", formatMillimetres(inchesToMm(x)));
        shape->cells.define("PinY", formatMillimetres(inchesToMm(y)));
        shape->cells.define("LocPinX", formatMillimetres(inchesToMm(place.locPinX)));
        shape->cells.define("LocPinY", formatMillimetres(inchesToMm(place.locPinY)));
        shape->cells.define("Width", formatMillimetres(inchesToMm(place.width)));
        shape->cells.define("Height", formatMillimetres(inchesToMm(place.height)));
        page_->shapes.push_back(shape);
        return shape;
    }

    // Shapes here have no IDs of their own: a shape's ID is its place on the
    // page, as Shapes.Item takes it.
    Variant dropMany(const Call& call) {
        const auto& args = call.args;
        const std::vector<MasterDrop> drops = dropManyRequest(args[0], args[1], args[2]);
        std::vector<Variant> ids;
        for (const auto& request : drops) {
            drop(request.master, request.x, request.y);
            ids.emplace_back(static_cast<std::int16_t>(page_->shapes.size()));
        }
        args[2].referenced() = Variant(automation::VariantArray::list(std::move(ids)));
        return Variant(static_cast<std::int16_t>(drops.size()));
    }

    // The copied block becomes one shape centred on the page; when the page
    // is shown, it is then the only selected shape.
    Variant paste(const Call& call) {
        const long format = wholeArgument(call.args[0], "the paste format");
        const bool link = flag(call, 1);
        const bool asIcon = flag(call, 2);
        const CopiedBlock* block = context_->clipboard ? context_->clipboard->block() : nullptr;
        if (!block) refuse("PasteSpecial: the clipboard is empty.");
        if (format != static_cast<long>(platform::registeredClipboardFormat(platform::kLinkSourceFormat)))
            refuse("PasteSpecial: the clipboard holds no data in the requested format " + std::to_string(format) + ".");
        if (asIcon) refuse("PasteSpecial: showing a pasted block as an icon is not available.");

        auto shape = std::make_shared<Shape>();
        shape->type = kPastedBlockType;
        if (link) shape->link = static_cast<const BlockLink&>(*block);
        shape->cells.define("PinX", formatMillimetres(inchesToMm(evaluateFormula(document_->pageWidth)) / 2));
        shape->cells.define("PinY", formatMillimetres(inchesToMm(evaluateFormula(document_->pageHeight)) / 2));
        shape->cells.define("LocPinX", "Width*0.5");
        shape->cells.define("LocPinY", "Height*0.5");
        shape->cells.define("Width", formatMillimetres(blockWidthMm(*block)));
        shape->cells.define("Height", formatMillimetres(blockHeightMm(*block)));
        shape->block = static_cast<const ShownBlock&>(*block);
        page_->shapes.push_back(shape);
        auto& state = context_->state;
        if (state.activePage == page_) state.selection = {shape};
        return {};
    }

    VisioContextPtr context_;
    std::shared_ptr<Document> document_;
    std::shared_ptr<Page> page_;
};

}  // namespace

DispatchPtr makePage(VisioContextPtr context, std::shared_ptr<Document> document, std::shared_ptr<Page> page) {
    return std::make_shared<PageObject>(std::move(context), std::move(document), std::move(page));
}

std::shared_ptr<Page> pageArgument(const Variant& value) {
    if (value.type() != Variant::Type::Object) return nullptr;
    const auto* page = dynamic_cast<const PageObject*>(value.asObject().get());
    return page ? page->page() : nullptr;
}

}  // namespace cabledraw::sim::visio
