#include "automation/automation_error.h"
#include "sim/visio/member_call.h"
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
                   std::span<const NamedArgument>) override {
        const MemberCall call{member, kind, args};
        auto& state = context_->state;
        if (call.reads("Documents")) return makeDocuments(context_);
        // The object model this one follows, and no build of its own.
        if (call.reads("Version")) return Variant("16.0");
        if (call.reads("Build")) return Variant(std::int32_t{0});
        if (call.reads("Application")) return makeApplication(context_);
        if (call.reads("ActiveDocument")) {
            requireActiveDrawing(state);
            return makeDocument(context_, state.activeDocument);
        }
        if (call.reads("ActivePage")) {
            requireActiveDrawing(state);
            return makePage(context_, state.activeDocument, state.activePage);
        }
        if (call.reads("ActiveWindow")) {
            requireActiveDrawing(state);
            return makeWindow(context_, state.activeDocument);
        }
        unknownMember("Application", call);
    }

private:
    ContextPtr context_;
};

class SelectionObject final : public automation::Dispatch {
public:
    explicit SelectionObject(ContextPtr context) : context_(std::move(context)) {}

    Variant invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                   std::span<const NamedArgument>) override {
        const MemberCall call{member, kind, args};
        auto& state = context_->state;
        if (call.reads("Count")) return static_cast<std::int32_t>(state.selection.size());
        if (call.reads("Item")) {
            call.expectArgs(1, 1);
            const long index = wholeArgument(args[0], "the index of a selected shape");
            if (index < 1 || static_cast<size_t>(index) > state.selection.size())
                refuse("Invalid selection index " + std::to_string(index) + ": " +
                       std::to_string(state.selection.size()) + " shape(s) are selected.");
            return makeShape(context_, state.activePage, state.selection[static_cast<size_t>(index) - 1]);
        }
        unknownMember("Selection", call);
    }

private:
    ContextPtr context_;
};

// The window of one drawing: it shows one of its pages, and is the active
// window while its drawing is the active document.
class WindowObject final : public automation::Dispatch {
public:
    WindowObject(ContextPtr context, std::shared_ptr<Document> drawing)
        : context_(std::move(context)), drawing_(std::move(drawing)) {}

    Variant invoke(std::string_view member, InvokeKind kind, std::span<const Variant> args,
                   std::span<const NamedArgument>) override {
        const MemberCall call{member, kind, args};
        auto& state = context_->state;
        if (!state.isOpen(*drawing_)) refuse("The window of \"" + drawing_->name + "\" has been closed.");
        const bool active = state.activeDocument == drawing_;
        if (call.writes("Page")) {
            show(call.putValue(), active);
            return {};
        }
        if (call.reads("Page")) return makePage(context_, drawing_, active ? state.activePage : shownPage());
        if (call.reads("Selection")) {
            if (!active) refuse("The window of \"" + drawing_->name + "\" is not the active window.");
            return DispatchPtr(std::make_shared<SelectionObject>(context_));
        }
        if (call.reads("Activate")) {
            call.expectArgs(0, 0);
            state.activate(drawing_);
            return {};
        }
        if (call.reads("Document")) return makeDocument(context_, drawing_);
        if (call.reads("Application")) return makeApplication(context_);
        unknownMember("Window", call);
    }

private:
    std::shared_ptr<Page> shownPage() const { return drawing_->shownPage ? drawing_->shownPage : drawing_->pages.front(); }

    // A page object of the window's drawing, or the name of one of its pages.
    void show(const Variant& value, bool active) {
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
        if (!active) {
            drawing_->shownPage = page;
            return;
        }
        if (page != state.activePage) state.selection.clear();
        state.activePage = page;
    }

    ContextPtr context_;
    std::shared_ptr<Document> drawing_;
};

}  // namespace

DispatchPtr makeApplication(ContextPtr context) { return std::make_shared<ApplicationObject>(std::move(context)); }
DispatchPtr makeWindow(ContextPtr context, std::shared_ptr<Document> drawing) {
    return std::make_shared<WindowObject>(std::move(context), std::move(drawing));
}

}  // namespace cabledraw::sim::visio
