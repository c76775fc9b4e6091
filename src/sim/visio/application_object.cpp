#include "automation/automation_error.h"
#include "sim/visio/arguments.h"
#include "sim/visio/visio_errors.h"
#include "sim/visio/visio_objects.h"

namespace cabledraw::sim::visio {

using automation::DispatchPtr;
using automation::InvokeKind;
using automation::NamedArgument;
using automation::Variant;

namespace {

void requireActiveDrawing(const VisioState& state) {
    if (!state.activeDocument) refuse("There is no active document: no drawing window is open.");
}

class ApplicationObject final : public automation::Dispatch {
public:
    explicit ApplicationObject(ContextPtr context) : context_(std::move(context)) {}

    Variant invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                   std::span<const NamedArgument> named) override {
        static const MemberTable<ApplicationObject> members{"Application", bindingErrors(), {
            {"Documents", {}, &ApplicationObject::documents},
            {"Application", {}, &ApplicationObject::application},
            {"ActiveDocument", {}, &ApplicationObject::activeDocument},
            {"ActivePage", {}, &ApplicationObject::activePage},
            {"ActiveWindow", {}, &ApplicationObject::activeWindow},
        }};
        return members.invoke(*this, member, kind, args, named);
    }

private:
    Variant documents(const Call&) { return makeDocuments(context_); }
    Variant application(const Call&) { return makeApplication(context_); }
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
        return makeWindow(context_);
    }

    ContextPtr context_;
};

class SelectionObject final : public automation::Dispatch {
public:
    explicit SelectionObject(ContextPtr context) : context_(std::move(context)) {}

    Variant invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                   std::span<const NamedArgument> named) override {
        static const MemberTable<SelectionObject> members{"Selection", bindingErrors(), {
            {"Count", {}, &SelectionObject::count},
            {"Item", {"Index"}, &SelectionObject::item, nullptr, 1},
        }};
        return members.invoke(*this, member, kind, args, named);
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

    ContextPtr context_;
};

// The active window: it shows one page of the active drawing.
class WindowObject final : public automation::Dispatch {
public:
    explicit WindowObject(ContextPtr context) : context_(std::move(context)) {}

    Variant invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                   std::span<const NamedArgument> named) override {
        static const MemberTable<WindowObject> members{"Window", bindingErrors(), {
            {"Page", {}, &WindowObject::page, &WindowObject::show},
            {"Selection", {}, &WindowObject::selection},
            {"Application", {}, &WindowObject::application},
        }};
        requireActiveDrawing(context_->state);
        return members.invoke(*this, member, kind, args, named);
    }

private:
    Variant page(const Call&) {
        return makePage(context_, context_->state.activeDocument, context_->state.activePage);
    }
    Variant selection(const Call&) { return DispatchPtr(std::make_shared<SelectionObject>(context_)); }
    Variant application(const Call&) { return makeApplication(context_); }

    // A page object of the shown drawing, or the name of one of its pages.
    void show(const Call&, const Variant& value) {
        auto& state = context_->state;
        const auto& pages = state.activeDocument->pages;
        std::shared_ptr<Page> page;
        if (value.type() == Variant::Type::Text) {
            for (const auto& candidate : pages)
                if (candidate->name == value.asText()) {
                    page = candidate;
                    break;
                }
            if (!page) refuse("The drawing \"" + state.activeDocument->name + "\" has no page \"" + value.asText() + "\".");
        } else {
            page = pageArgument(value);
            if (!page)
                throw automation::AutomationError(automation::hresult::kTypeMismatch, "Visio",
                                                  "Type mismatch: Window.Page takes a page, got " + value.describe() + ".");
            if (std::find(pages.begin(), pages.end(), page) == pages.end())
                refuse("The page \"" + page->name + "\" does not belong to the drawing \"" +
                       state.activeDocument->name + "\" of the active window.");
        }
        if (page != state.activePage) state.selection.clear();
        state.activePage = page;
    }

    ContextPtr context_;
};

}  // namespace

DispatchPtr makeApplication(ContextPtr context) { return std::make_shared<ApplicationObject>(std::move(context)); }
DispatchPtr makeWindow(ContextPtr context) { return std::make_shared<WindowObject>(std::move(context)); }

}  // namespace cabledraw::sim::visio
