#include "platform/utf8_path.h"
#include "sim/visio/drawing_template.h"
#include "sim/visio/arguments.h"
#include "sim/visio/names.h"
#include "sim/visio/visio_errors.h"
#include "sim/visio/visio_objects.h"

namespace cabledraw::sim::visio {

using automation::DispatchPtr;
using automation::Variant;

namespace {

// Takes the lowest number not in use among the open documents: with Drawing1 and Drawing3 open,
// the next name is Drawing2.
std::string newDrawingName(const VisioState& state) {
    for (int number = 1;; ++number) {
        std::string name = "Drawing" + std::to_string(number);
        if (!state.findDocument(name)) return name;
    }
}

std::string newPageName(size_t number) { return "Page-" + std::to_string(number); }

class DocumentsObject final : public TableDispatch<DocumentsObject> {
public:
    explicit DocumentsObject(VisioContextPtr context) : context_(std::move(context)) {}

    static MemberTable<DocumentsObject> members() {
        return {"Documents", bindingErrors(), {
            {"Count", {}, &DocumentsObject::count},
            {"Item", {"NameOrIndex"}, &DocumentsObject::item, nullptr, 1},
            {"Add", {"FileName"}, &DocumentsObject::add, nullptr, 1},
            {"OpenEx", {"FileName", "Flags"}, &DocumentsObject::openEx, nullptr, 2},
            {"Application", {}, &DocumentsObject::application},
        }};
    }

private:
    Variant count(const Call&) { return static_cast<std::int32_t>(context_->state.documents.size()); }
    Variant item(const Call& call) { return makeDocument(context_, find(call.args[0])); }
    Variant add(const Call& call) {
        return makeDocument(context_, open(textArgument(call.args[0], "the template file")));
    }
    Variant openEx(const Call& call) {
        return makeDocument(context_, openFile(textArgument(call.args[0], "the file name"),
                                               wholeArgument(call.args[1], "the open flags")));
    }
    Variant application(const Call&) { return makeApplication(context_); }

    std::shared_ptr<Document> find(const Variant& key) const {
        const auto& state = context_->state;
        // A text is taken as a name even if it looks like a number: "1" does not fall back to the
        // first document.
        if (key.type() == Variant::Type::Text) {
            if (auto document = state.findDocument(key.asText())) return document;
            refuse("Invalid document identifier: no open document is named \"" + key.asText() + "\".");
        }
        const long index = wholeArgument(key, "the index of a document");
        // Indexes count from 1. Values below 1 are ruled out first, since a negative one would
        // turn into a huge size_t in the second comparison.
        if (index < 1 || static_cast<size_t>(index) > state.documents.size())
            refuse("Invalid document index " + std::to_string(index) + ": " + std::to_string(state.documents.size()) +
                   " document(s) are open.");
        return state.documents[static_cast<size_t>(index) - 1];
    }

    // A new drawing from the template file, shown in the active window: a
    // copy of a template package, or pages of the size a JSON template gives;
    // the empty path makes a blank drawing of one page.
    std::shared_ptr<Document> open(const std::string& path) {
        const auto file = platform::pathFromUtf8(path);
        auto& state = context_->state;
        std::shared_ptr<Document> document;
        if (context_->readTemplatePackage && !path.empty() && isPackage(file)) {
            document = context_->readTemplatePackage(file);
        } else if (!context_->readJsonTemplate && !path.empty()) {
            refuse("The file \"" + path + "\" is not a Visio template or drawing, or cannot be opened.");
        } else {
            const DrawingTemplate drawingTemplate = path.empty() ? DrawingTemplate{} : context_->readJsonTemplate(file);
            document = std::make_shared<Document>();
            document->pageWidth = drawingTemplate.pageWidth;
            document->pageHeight = drawingTemplate.pageHeight;
            for (int number = 1; number <= drawingTemplate.pages; ++number) {
                auto page = std::make_shared<Page>();
                page->name = newPageName(static_cast<size_t>(number));
                document->pages.push_back(std::move(page));
            }
        }
        document->name = newDrawingName(state);
        document->saved = false;
        state.documents.push_back(document);
        state.activate(document);
        return document;
    }

    // A stencil file, named as its file is, with its extension. One that is
    // open already is the document answered, as Visio answers it. Of the
    // flags only the known ones are taken; what they change (read-only,
    // docked) no call here sees.
    std::shared_ptr<Document> openFile(const std::string& path, long flags) {
        constexpr long kKnownFlags = 0x1 | 0x2 | 0x4 | 0x8 | 0x10 | 0x20 | 0x80 | 0x100;
        if (flags < 0 || (flags & ~kKnownFlags) != 0) refuse("Invalid flags " + std::to_string(flags) + " for OpenEx.");
        const auto file = platform::pathFromUtf8(path);
        const std::string name = platform::utf8FromPath(file.filename());
        auto& state = context_->state;
        if (auto open = state.findDocument(name)) return open;
        if (!context_->readStencilFile)
            refuse("File not found or not a Visio file: \"" + path + "\".");
        std::shared_ptr<Document> document = context_->readStencilFile(file);
        document->name = name;
        state.documents.push_back(document);
        return document;
    }

    VisioContextPtr context_;
};

class DocumentObject final : public TableDispatch<DocumentObject> {
public:
    DocumentObject(VisioContextPtr context, std::shared_ptr<Document> document)
        : context_(std::move(context)), document_(std::move(document)) {}

    static MemberTable<DocumentObject> members() {
        return {"Document", bindingErrors(), {
            {"Name", {}, &DocumentObject::name},
            {"Application", {}, &DocumentObject::application},
            {"Pages", {}, &DocumentObject::pages},
            {"Masters", {}, &DocumentObject::masters},
            {"Saved", {}, &DocumentObject::saved, &DocumentObject::setSaved},
            {"Close", {}, &DocumentObject::close},
        }};
    }
    void refuseIfGone() {
        if (!context_->state.isOpen(*document_)) refuse("The document \"" + document_->name + "\" has been closed.");
    }

private:
    Variant name(const Call&) { return document_->name; }
    Variant application(const Call&) { return makeApplication(context_); }
    Variant pages(const Call&) {
        // Only a drawing has pages. Masters below makes no such distinction and answers for any
        // kind of document.
        if (document_->kind != Document::Kind::Drawing) refuse("The stencil \"" + document_->name + "\" has no pages.");
        return makePages(context_, document_);
    }
    Variant masters(const Call&) { return makeMasters(context_, document_); }
    Variant saved(const Call&) { return document_->saved; }
    void setSaved(const Call&, const Variant& value) {
        // There is no coercion: 0 and -1 are refused just as a text is.
        if (value.type() != Variant::Type::Bool) refuse("Saved takes True or False, got " + value.describe() + ".");
        document_->saved = value.asBool();
    }
    // Visio asks the user about unsaved changes; a caller that means to drop
    // them sets Saved first. This one has no one to ask and saves nothing.
    Variant close(const Call&) {
        context_->state.close(document_);
        return {};
    }

    VisioContextPtr context_;
    std::shared_ptr<Document> document_;
};

class PagesObject final : public TableDispatch<PagesObject> {
public:
    PagesObject(VisioContextPtr context, std::shared_ptr<Document> document)
        : context_(std::move(context)), document_(std::move(document)) {}

    static MemberTable<PagesObject> members() {
        return {"Pages", bindingErrors(), {
            {"Count", {}, &PagesObject::count},
            {"Item", {"NameUOrIndex"}, &PagesObject::item, nullptr, 1},
            {"Add", {}, &PagesObject::add},
            {"Application", {}, &PagesObject::application},
        }};
    }

private:
    Variant count(const Call&) { return static_cast<std::int32_t>(document_->pages.size()); }
    Variant item(const Call& call) { return makePage(context_, document_, find(call.args[0])); }
    Variant add(const Call&) { return makePage(context_, document_, addPage()); }
    Variant application(const Call&) { return makeApplication(context_); }

    std::shared_ptr<Page> find(const Variant& key) const {
        const auto& pages = document_->pages;
        if (key.type() == Variant::Type::Text) {
            // The comparison is exact, including case, and the first page with the name is
            // returned.
            for (const auto& page : pages)
                if (page->name == key.asText()) return page;
            refuse("Invalid page identifier: the drawing \"" + document_->name + "\" has no page \"" + key.asText() +
                   "\".");
        }
        const long index = wholeArgument(key, "the index of a page");
        // The same rule as for documents: with 3 pages, 1 to 3 are valid, and 1 is pages[0].
        if (index < 1 || static_cast<size_t>(index) > pages.size())
            refuse("Invalid page index " + std::to_string(index) + ": the drawing \"" + document_->name + "\" has " +
                   std::to_string(pages.size()) + " page(s).");
        return pages[static_cast<size_t>(index) - 1];
    }

    // A new last page; when its drawing is shown, the window shows it.
    std::shared_ptr<Page> addPage() {
        auto page = std::make_shared<Page>();
        // Numbered by position: a drawing with 3 pages gets "Page-4". The count is taken before
        // the page is added, hence the + 1.
        page->name = newPageName(document_->pages.size() + 1);
        document_->pages.push_back(page);
        auto& state = context_->state;
        // The selection refers to the page shown until now, so it is emptied together with the
        // switch. If another document is active, its page and selection stay as they are.
        if (state.activeDocument == document_) {
            state.activePage = page;
            state.selection.clear();
        }
        return page;
    }

    VisioContextPtr context_;
    std::shared_ptr<Document> document_;
};

}  // namespace

DispatchPtr makeDocuments(VisioContextPtr context) { return std::make_shared<DocumentsObject>(std::move(context)); }

DispatchPtr makeDocument(VisioContextPtr context, std::shared_ptr<Document> document) {
    return std::make_shared<DocumentObject>(std::move(context), std::move(document));
}

DispatchPtr makePages(VisioContextPtr context, std::shared_ptr<Document> document) {
    return std::make_shared<PagesObject>(std::move(context), std::move(document));
}

}  // namespace cabledraw::sim::visio
