/*
 * Builds the documents, masters, pages and shapes of the drawing application from JSON, and writes
 * them out again. Reading goes from the top down, and each level hands its children a `where` path
 * such as documents[0].pages[1].shapes[2], so that a failure names the place of the faulty entry.
 * Masters and shapes hold on to JSON they were read from, which the writing half prefers to a
 * fresh rendering. The active document and page are resolved last, because they are looked up
 * among the documents already read.
 */
#include "sim/json/visio_state_json.h"

#include <algorithm>

#include "sim/json/kept_json.h"
#include "sim/json/pasted_block_json.h"
#include "sim/json/stencil_geometry.h"
#include "sim/office_state_error.h"
#include "sim/visio/formula.h"

namespace cabledraw::sim::json {

using visio::Document;
using visio::Master;
using visio::Page;
using visio::Shape;
using visio::VisioState;

namespace {

using nlohmann::json;

// What the model keeps in a form of its own, as its entry held it: a
// master's whole entry, a shape's "link" and "block".
const json* keptMember(const std::shared_ptr<const KeptEntry>& entry, const char* key) {
    // Null both when there is no kept entry and when the entry lacks the key, so a caller has one
    // case to handle: render the value from the model.
    const json* entryAsRead = kept(entry);
    if (!entryAsRead) return nullptr;
    const auto it = entryAsRead->find(key);
    return it == entryAsRead->end() ? nullptr : &*it;
}

// Marked noreturn because callers rely on it: they dereference a pointer, or end a function that
// returns a value, right after a call on the failing path.
[[noreturn]] void invalid(const std::string& where, const std::string& why) {
    throw OfficeStateError("visio.json: " + where + ": " + why);
}

// An explicit null counts as absent. An optional key set to null thus takes its fallback, while a
// required one fails just as if it had been left out.
const json* member(const json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

std::string text(const json& object, const char* key, const std::string& where) {
    const json* value = member(object, key);
    if (!value || !value->is_string()) invalid(where, std::string("\"") + key + "\" must be a text");
    return value->get<std::string>();
}

// Only absence gives the fallback. A value that is present but not a text still fails, in text().
std::string optionalText(const json& object, const char* key, std::string fallback, const std::string& where) {
    if (!member(object, key)) return fallback;
    return text(object, key, where);
}

int optionalInt(const json& object, const char* key, int fallback, const std::string& where) {
    const json* value = member(object, key);
    if (!value) return fallback;
    if (!value->is_number_integer()) invalid(where, std::string("\"") + key + "\" must be a whole number");
    return value->get<int>();
}

// Returns a reference into `object`, or to one shared empty array when the key is absent, so
// callers can loop without a check. `object` must outlive the reference.
const json& array(const json& object, const char* key, const std::string& where) {
    static const json empty = json::array();
    const json* value = member(object, key);
    if (!value) return empty;
    if (!value->is_array()) invalid(where, std::string("\"") + key + "\" must be an array");
    return *value;
}

void checkPageSize(const std::string& formula, const std::string& where) {
    try {
        // The result is dropped: the formula is evaluated only to make a bad one fail while
        // reading, with its place named. The model keeps the text itself, so it is written back
        // unchanged.
        visio::evaluateFormula(formula);
    } catch (const visio::FormulaError& e) {
        invalid(where, e.what());
    }
}

BlockLink linkFromJson(const json& link, const std::string& where) {
    const std::string workbook = text(link, "workbook", where);
    const std::string sheet = text(link, "sheet", where);
    return {workbook, sheet, text(link, "range", where)};
}

std::shared_ptr<const Master> masterFromJson(const json& entry, const std::string& where) {
    if (!entry.is_object()) invalid(where, "a master must be an object");
    auto result = std::make_shared<Master>();
    Master& master = *result;
    master.name = text(entry, "name", where);
    master.type = optionalInt(entry, "type", visio::kDefaultShapeType, where);
    // Kept whole, unlike a shape's entry: documentToJson writes this copy as the master, not the
    // fields filled in here.
    master.entry = keep(entry);
    try {
        auto drawing = masterDrawingFromJson(entry);
        master.placement = drawing.placement;
        master.look = std::move(drawing.look);
        master.data = std::move(drawing.data);
    } catch (const std::invalid_argument& e) {
        // The drawing reader knows nothing of the file around it, so its std::invalid_argument is
        // turned into the error readVisioState promises, with the master's path in front.
        invalid(where, e.what());
    }
    return result;
}

std::shared_ptr<Shape> shapeFromJson(const json& entry, const std::string& where) {
    if (!entry.is_object()) invalid(where, "a shape must be an object");
    auto shape = std::make_shared<Shape>();
    shape->type = optionalInt(entry, "type", visio::kDefaultShapeType, where);
    shape->master = optionalText(entry, "master", "", where);
    // Collects only the link and the block. Type, master name, cells and data are written from the
    // model each time, so nothing of them needs keeping.
    json kept = json::object();
    if (const json* link = member(entry, "link")) {
        if (!link->is_object()) invalid(where, "\"link\" must be an object");
        shape->link = linkFromJson(*link, where + ".link");
        kept["link"] = *link;
    }
    if (const json* cells = member(entry, "cells")) {
        if (!cells->is_object()) invalid(where, "\"cells\" must be an object");
        for (const auto& [name, formula] : cells->items()) {
            if (!formula.is_string()) invalid(where + ".cells." + name, "a formula must be a text");
            shape->cells.define(name, formula.get<std::string>());
        }
    }
    // A second pass, once all cells are defined, so that no formula is evaluated against a half
    // filled table. The lengths are dropped; the call is there for the error it throws, which is
    // reported under the cell's own name.
    for (const auto& [name, formula] : shape->cells.all()) {
        try {
            shape->cells.inches(name);
        } catch (const visio::FormulaError& e) {
            invalid(where + ".cells." + name, e.what());
        }
    }
    if (const json* block = member(entry, "block")) {
        shape->block = blockFromJson(*block);
        kept["block"] = *block;
    }
    // Set even when neither key was present. The kept object is then empty, and keptMember finds
    // nothing in it.
    shape->entry = keep(std::move(kept));
    try {
        shape->data = dataFromJson(entry);
    } catch (const std::invalid_argument& e) {
        invalid(where, e.what());
    }
    return shape;
}

std::shared_ptr<Document> documentFromJson(const json& entry, const std::string& where) {
    if (!entry.is_object()) invalid(where, "a document must be an object");
    auto document = std::make_shared<Document>();
    document->name = text(entry, "name", where);
    const std::string kind = text(entry, "kind", where);
    if (kind == "stencil") {
        document->kind = Document::Kind::Stencil;
        const json& masters = array(entry, "masters", where);
        for (size_t i = 0; i < masters.size(); ++i)
            document->masters.push_back(masterFromJson(masters[i], where + ".masters[" + std::to_string(i) + "]"));
    } else if (kind == "drawing") {
        document->kind = Document::Kind::Drawing;
        // The fallback is the value a new Document already has, so a drawing without page sizes
        // keeps the model's defaults. These pass through the same check below as sizes that were
        // read.
        document->pageWidth = optionalText(entry, "pageWidth", document->pageWidth, where);
        document->pageHeight = optionalText(entry, "pageHeight", document->pageHeight, where);
        checkPageSize(document->pageWidth, where + ".pageWidth");
        checkPageSize(document->pageHeight, where + ".pageHeight");
        const json& pages = array(entry, "pages", where);
        for (size_t i = 0; i < pages.size(); ++i) {
            const std::string pageWhere = where + ".pages[" + std::to_string(i) + "]";
            if (!pages[i].is_object()) invalid(pageWhere, "a page must be an object");
            auto page = std::make_shared<Page>();
            page->name = text(pages[i], "name", pageWhere);
            const json& shapes = array(pages[i], "shapes", pageWhere);
            for (size_t m = 0; m < shapes.size(); ++m)
                page->shapes.push_back(shapeFromJson(shapes[m], pageWhere + ".shapes[" + std::to_string(m) + "]"));
            document->pages.push_back(std::move(page));
        }
        // activePageFromJson takes the first page when none is named, which needs this check:
        // front() of an empty list is undefined.
        if (document->pages.empty()) invalid(where, "a drawing has at least one page");
    } else {
        invalid(where, "\"kind\" must be \"stencil\" or \"drawing\"");
    }
    return document;
}

// A link its entry held, which was valid when it was read.
BlockLink keptLink(const json& link) { return linkFromJson(link, "link"); }

json linkToJson(const BlockLink& link) {
    return {{"workbook", link.workbook}, {"sheet", link.sheet}, {"range", link.range}};
}

// As its entry held it while the shape still has what it read there: the
// same link or block written back with every key and number as it was.
template <typename T, typename Read, typename Write>
json asRead(const Shape& shape, const char* key, const T& value, Read read, Write write) {
    // The kept JSON is read again and compared by value. If a link's range went from "A1:B2" to
    // "A1:C2", the two differ and write() builds a new object from the model, without any further
    // keys the old one had. If it is unchanged, the old object is copied as it stands.
    const json* kept = keptMember(shape.entry, key);
    return kept && read(*kept) == value ? *kept : write(value);
}

// An empty master name and an unset link or block are left out, which shapeFromJson reads back as
// the same state. "cells" is written even when it has no members.
json shapeToJson(const Shape& shape) {
    json entry = {{"type", shape.type}};
    if (!shape.master.empty()) entry["master"] = shape.master;
    if (shape.link) entry["link"] = asRead(shape, "link", *shape.link, keptLink, linkToJson);
    json cells = json::object();
    for (const auto& [name, formula] : shape.cells.all()) cells[name] = formula;
    entry["cells"] = std::move(cells);
    if (shape.block) entry["block"] = asRead(shape, "block", *shape.block, blockFromJson, blockToJson);
    if (!shape.data.empty()) entry["data"] = dataToJson(shape.data);
    return entry;
}

json documentToJson(const Document& document) {
    json entry = {{"name", document.name}};
    if (document.kind == Document::Kind::Stencil) {
        entry["kind"] = "stencil";
        json masters = json::array();
        for (const auto& master : document.masters) {
            // The kept entry carries the geometry and data rows too. Without one, only name and
            // type are put together from the model.
            const json* entryAsRead = kept(master->entry);
            masters.push_back(entryAsRead ? *entryAsRead : json{{"name", master->name}, {"type", master->type}});
        }
        entry["masters"] = std::move(masters);
        return entry;
    }
    entry["kind"] = "drawing";
    entry["pageWidth"] = document.pageWidth;
    entry["pageHeight"] = document.pageHeight;
    json pages = json::array();
    for (const auto& page : document.pages) {
        json shapes = json::array();
        for (const auto& shape : page->shapes) shapes.push_back(shapeToJson(*shape));
        pages.push_back({{"name", page->name}, {"shapes", std::move(shapes)}});
    }
    entry["pages"] = std::move(pages);
    return entry;
}

// Page names may repeat (renaming does not forbid it), so the page shown is
// also kept by number when its name alone would point at an earlier page.
std::shared_ptr<Page> activePageFromJson(const json& json, const Document& document) {
    // The number wins over the name, which is then not looked at. It counts from 1: with three
    // pages, 1 to 3 are accepted and 3 gives pages[2]. The test for less than 1 comes before the
    // unsigned conversion, where a negative number would turn into a huge one.
    if (const auto* index = member(json, "activePageIndex")) {
        if (!index->is_number_integer() || index->get<int>() < 1 ||
            index->get<size_t>() > document.pages.size())
            invalid("activePageIndex", "must be the number of a page of the active drawing");
        return document.pages[index->get<size_t>() - 1];
    }
    if (!member(json, "activePage")) return document.pages.front();
    const std::string name = text(json, "activePage", "activePage");
    // The first page of that name wins. writeVisioState counts on this when it decides whether a
    // number is needed as well.
    for (const auto& page : document.pages)
        if (page->name == name) return page;
    invalid("activePage", "the active drawing has no page \"" + name + "\"");
}

}  // namespace

VisioState readVisioState(const json& json) {
    if (!json.is_object()) invalid("top level", "must be an object");
    VisioState state;
    const auto& documents = array(json, "documents", "top level");
    for (size_t i = 0; i < documents.size(); ++i) {
        auto document = documentFromJson(documents[i], "documents[" + std::to_string(i) + "]");
        // Checked before the document is added, or it would find itself. Names have to be unique
        // because "activeDocument" refers to a document by name alone.
        if (state.findDocument(document->name)) invalid("documents", "\"" + document->name + "\" is open twice");
        state.documents.push_back(std::move(document));
    }
    if (!member(json, "activeDocument")) {
        if (member(json, "activePage")) invalid("activePage", "there is no active document");
        return state;
    }
    const std::string active = text(json, "activeDocument", "top level");
    state.activeDocument = state.findDocument(active);
    if (!state.activeDocument) invalid("activeDocument", "no open document is named \"" + active + "\"");
    // A stencil is read without pages, so it could not supply the active page looked up next.
    if (state.activeDocument->kind != Document::Kind::Drawing)
        invalid("activeDocument", "\"" + active + "\" is not a drawing");
    state.activePage = activePageFromJson(json, *state.activeDocument);
    return state;
}

// Documents read from files (stencils, drawings, drawings made from
// template packages) live in their files: visio.json could not hold what
// they draw.
json writeVisioState(const VisioState& state) {
    json documents = json::array();
    for (const auto& document : state.documents)
        if (!document->source) documents.push_back(documentToJson(*document));
    // From here on `json` names this object and hides the type, so the type cannot be used further
    // down.
    json json = {{"documents", std::move(documents)}};
    // Without an active document, or with one that has a source, both active keys are left out
    // together. readVisioState refuses an "activePage" that has no "activeDocument".
    if (!state.activeDocument || state.activeDocument->source) return json;
    json["activeDocument"] = state.activeDocument->name;
    json["activePage"] = state.activePage->name;
    const auto& pages = state.activeDocument->pages;
    // Compares pointers, so it finds the very page shown, while the search after it finds the
    // first page of the same name. With pages A, B, B and the last one shown, they give positions
    // 2 and 1, and "activePageIndex" becomes 3. With the first B shown they agree, and the name is
    // enough.
    const auto shown = std::find(pages.begin(), pages.end(), state.activePage);
    const auto firstNamed = std::find_if(pages.begin(), pages.end(),
                                         [&](const auto& page) { return page->name == state.activePage->name; });
    if (shown != firstNamed) json["activePageIndex"] = shown - pages.begin() + 1;
    return json;
}

}  // namespace cabledraw::sim::json
