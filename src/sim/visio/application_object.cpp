#include "automation/automation_error.h"
#include "sim/visio/arguments.h"
#include "sim/visio/visio_errors.h"
#include "sim/visio/visio_objects.h"

namespace cabledraw::sim::visio {

using automation::DispatchPtr;
using automation::Variant;

namespace {

void requireActiveDrawing(const VisioState& state) {
    if (!state.activeDocument) refuse("There is no active document: no drawing window is open.");
}

class ApplicationObject final : public TableDispatch<ApplicationObject> {
public:
    explicit ApplicationObject(VisioContextPtr context) : context_(std::move(context)) {}

    static MemberTable<ApplicationObject> members() {
        return {"Application", bindingErrors(), {
            {"Documents", {}, &ApplicationObject::documents},
            {"Version", {}, &ApplicationObject::version},
            {"Build", {}, &ApplicationObject::build},
            {"AlertResponse", {}, &ApplicationObject::alertResponse, &ApplicationObject::setAlertResponse},
            {"Application", {}, &ApplicationObject::application},
            {"ActiveDocument", {}, &ApplicationObject::activeDocument},
            {"ActivePage", {}, &ApplicationObject::activePage},
            {"ActiveWindow", {}, &ApplicationObject::activeWindow},
        }};
    }

private:
    Variant documents(const Call&) { return makeDocuments(context_); }
    // The object model this one follows, and no build of its own.
    Variant version(const Call&) { return Variant("16.0"); }
    Variant build(const Call&) { return Variant(std::int32_t{0}); }
    Variant application(const Call&) { return makeApplication(context_); }
    Variant alertResponse(const Call&) { return Variant(static_cast<std::int16_t>(context_->alertResponse)); }
    // 0 shows the alerts; otherwise the button a user would press (IDOK 1
    // to IDNO 7).
    void setAlertResponse(const Call&, const Variant& value) {
        context_->alertResponse = wholeArgument(value, "AlertResponse");
    }
    Variant activeDocument(const Call&) {
        requireActiveDrawing(context_->state);
        return makeDocument(context_, context_->state.activeDocument);
    }
    Variant activePage(const Call&) {
        requireActiveDrawing(context_->state);
        return makePage(context_, context_->state.activeDocument, context_->state.activePage);
    }
    Variant activeWindow(const Call&) {
        requireActiveDrawing(context_->state);
        return makeWindow(context_, context_->state.activeDocument);
    }

    VisioContextPtr context_;
};

class SelectionObject final : public TableDispatch<SelectionObject> {
public:
    explicit SelectionObject(VisioContextPtr context) : context_(std::move(context)) {}

    static MemberTable<SelectionObject> members() {
        return {"Selection", bindingErrors(), {
            {"Count", {}, &SelectionObject::count},
            {"Item", {"Index"}, &SelectionObject::item, nullptr, 1},
        }};
    }

private:
    Variant count(const Call&) { return static_cast<std::int32_t>(context_->state.selection.size()); }

    Variant item(const Call& call) {
        const auto& state = context_->state;
        const long index = wholeArgument(call.args[0], "the index of a selected shape");
        if (index < 1 || static_cast<size_t>(index) > state.selection.size())
            refuse("Invalid selection index " + std::to_string(index) + ": " + std::to_string(state.selection.size()) +
                   " shape(s) are selected.");
        return makeShape(context_, state.activePage, state.selection[static_cast<size_t>(index) - 1]);
    }

    VisioContextPtr context_;
};

// The window of one drawing: it shows one of its pages, and is the active
// window while its drawing is the active document.
class WindowObject final : public TableDispatch<WindowObject> {
public:
    WindowObject(VisioContextPtr context, std::shared_ptr<Document> drawing)
        : context_(std::move(context)), drawing_(std::move(drawing)) {}

    static MemberTable<WindowObject> members() {
        return {"Window", bindingErrors(), {
            {"Page", {}, &WindowObject::page, &WindowObject::show},
            {"Selection", {}, &WindowObject::selection},
            {"Activate", {}, &WindowObject::activate},
            {"Document", {}, &WindowObject::document},
            {"Application", {}, &WindowObject::application},
        }};
    }
    void refuseIfGone() {
        if (!context_->state.isOpen(*drawing_)) refuse("The window of \"" + drawing_->name + "\" has been closed.");
    }

private:
    bool active() const { return context_->state.activeDocument == drawing_; }
    Variant page(const Call&) {
        if (active()) return makePage(context_, drawing_, context_->state.activePage);
        return makePage(context_, drawing_, drawing_->shownPage ? drawing_->shownPage : drawing_->pages.front());
    }
    Variant selection(const Call&) {
        if (!active()) refuse("The window of \"" + drawing_->name + "\" is not the active window.");
        return DispatchPtr(std::make_shared<SelectionObject>(context_));
    }
    Variant activate(const Call&) {
        context_->state.activate(drawing_);
        return {};
    }
    Variant document(const Call&) { return makeDocument(context_, drawing_); }
    Variant application(const Call&) { return makeApplication(context_); }
    Variant alertResponse(const Call&) { return Variant(static_cast<std::int16_t>(context_->alertResponse)); }
    // 0 shows the alerts; otherwise the button a user would press (IDOK 1
    // to IDNO 7).
    void setAlertResponse(const Call&, const Variant& value) {
        context_->alertResponse = wholeArgument(value, "AlertResponse");
    }

    // A page object of the window's drawing, or the name of one of its pages.
    void show(const Call&, const Variant& value) {
        auto& state = context_->state;
        const auto& pages = drawing_->pages;
        std::shared_ptr<Page> page;
        if (value.type() == Variant::Type::Text) {
            for (const auto& candidate : pages)
                if (candidate->name == value.asText()) {
                    page = candidate;
                    break;
                }
            if (!page) refuse("The drawing \"" + drawing_->name + "\" has no page \"" + value.asText() + "\".");
        } else {
            page = pageArgument(value);
            if (!page)
                throw automation::AutomationError(automation::hresult::kTypeMismatch, "Visio",
                                                  "Type mismatch: Window.Page takes a page, got " + value.describe() + ".");
            if (std::find(pages.begin(), pages.end(), page) == pages.end())
                refuse("The page \"" + page->name + "\" does not belong to the drawing \"" + drawing_->name +
                       "\" of the window.");
        }
        if (!active()) {
            drawing_->shownPage = page;
            return;
        }
        if (page != state.activePage) state.selection.clear();
        state.activePage = page;
    }

    VisioContextPtr context_;
    std::shared_ptr<Document> drawing_;
};

}  // namespace

DispatchPtr makeApplication(VisioContextPtr context) { return std::make_shared<ApplicationObject>(std::move(context)); }
DispatchPtr makeWindow(VisioContextPtr context, std::shared_ptr<Document> drawing) {
    return std::make_shared<WindowObject>(std::move(context), std::move(drawing));
}

}  // namespace cabledraw::sim::visio
