#include "sim/vsdx/package_reader.h"

#include <cstring>
#include <optional>
#include <string>

#include <pugixml.hpp>

#include "automation/shape_types.h"
#include "sim/package/xml_part.h"
#include "sim/visio/formula.h"
#include "sim/vsdx/package_source.h"
#include "sim/vsdx/shape_xml.h"
#include "sim/vsdx/vsdx_names.h"

namespace cabledraw::sim::vsdx {

namespace {

using visio::Document;
using visio::Master;

// A drawing of a whole sheet's rows (1,048,576 of them, some forty a page)
// must open again in update mode; the package's inflated size bounds memory.
constexpr size_t kMaxPages = 30000;
constexpr size_t kMaxShapesPerPage = 100000;

int shapeType(std::string_view type) {
    if (type == "Group") return 2;
    if (type == "Foreign") return automation::kForeignObjectType;
    if (type == "Guide") return 5;
    return visio::kDefaultShapeType;
}

const char* const kPlacementCells[] = {"PinX", "PinY", "Width", "Height", "LocPinX", "LocPinY"};

// The placement cells as formulas the model evaluates: their own where
// those evaluate here, else their values (or the master's) in millimetres.
void defineCells(visio::ShapeCells& cells, pugi::xml_node shape, const visio::Placement& inherited) {
    const double fallback[] = {inherited.pinX,   inherited.pinY,    inherited.width,
                               inherited.height, inherited.locPinX, inherited.locPinY};
    for (const char* name : kPlacementCells) {
        std::string formula;
        for (auto cell : shape.children("Cell"))
            if (std::strcmp(cell.attribute("N").value(), name) == 0) formula = cell.attribute("F").value();
        cells.define(name, formula);
    }
    for (size_t i = 0; i < std::size(kPlacementCells); ++i) {
        try {
            cells.inches(kPlacementCells[i]);
        } catch (const visio::FormulaError&) {
            cells.define(kPlacementCells[i],
                         visio::formatMillimetres(visio::inchesToMm(cellValue(shape, kPlacementCells[i], fallback[i]))));
        }
    }
}

std::optional<BlockLink> linkOf(pugi::xml_node shape) {
    for (auto section : shape.children("Section")) {
        if (std::strcmp(section.attribute("N").value(), "Property") != 0) continue;
        std::optional<std::string> workbook, sheet, range;
        for (auto row : section.children("Row"))
            for (const auto& [rowName, value] :
                 {std::pair{kLinkWorkbook, &workbook}, std::pair{kLinkSheet, &sheet}, std::pair{kLinkRange, &range}})
                if (std::strcmp(row.attribute("N").value(), rowName) == 0)
                    for (auto cell : row.children("Cell"))
                        if (std::strcmp(cell.attribute("N").value(), "Value") == 0) *value = cell.attribute("V").value();
        if (workbook && sheet && range) return BlockLink{*workbook, *sheet, *range};
    }
    return std::nullopt;
}

class Reader {
public:
    Reader(std::string bytes, const std::string& name) : name_(name) {
        try {
            source_ = std::make_shared<PackageSource>(package::Package::fromBytes(std::move(bytes)));
        } catch (const package::PackageError& e) {
            failBy(std::string("it is not a drawing package: ") + e.what(), e);
        }
    }

    // Parts inflate when first read, so any of them may turn out broken
    // part-way through; each failure names the file and the part.
    std::shared_ptr<Document> read(Document::Kind kind) {
        try {
            return readDocument(kind);
        } catch (const package::PackageError& e) {
            failBy(e.what(), e);
        }
    }

private:
    std::shared_ptr<Document> readDocument(Document::Kind kind) {
        auto& package = source_->package;
        if (!package.has(package::kContentTypesPart)) fail("it has no [Content_Types].xml", kNoDrawing);
        auto documentPart = package.relatedPart("", kDocumentRelationship);
        if (!documentPart || !package.has(*documentPart))
            fail("it has no document part (visio/document.xml)", kNoDrawing);
        source_->documentPart = *documentPart;
        document_ = std::make_shared<Document>();
        document_->name = name_;
        document_->kind = kind;
        document_->source = source_;
        if (auto masters = package.relatedPart(*documentPart, kMastersRelationship)) readMasters(*masters);
        else if (kind == Document::Kind::Stencil) fail("it has no masters part (visio/masters/masters.xml)");
        if (auto pages = package.relatedPart(*documentPart, kPagesRelationship)) readPages(*pages);
        if (kind == Document::Kind::Drawing && document_->pages.empty()) fail("it has no pages");
        return document_;
    }

    // A zip that holds no drawing at all, as opposed to a drawing whose parts are broken.
    static inline const errors::Facts kNoDrawing{.instead = errors::Facts::Instead::NoDrawing};

    // Of the kind BadFile whatever the package's own, with what it tells of
    // the file (not a zip, empty) kept; else the package is a damaged one.
    [[noreturn]] void fail(const std::string& why, const errors::Facts& facts = {}) const {
        using Instead = errors::Facts::Instead;
        throw DrawingFileError(
            errors::Kind::BadFile, "\"" + name_ + "\": " + why,
            {.cause = facts.cause, .instead = facts.instead == Instead::Unknown ? Instead::Damaged : facts.instead});
    }

    // The package's refusal, a part that inflates past its bound staying
    // one, with its part and bound: the file is no broken one, only one this
    // program does not open.
    [[noreturn]] void failBy(const std::string& why, const package::PackageError& cause) const {
        if (cause.kind() != errors::Kind::TooLarge) fail(why, cause.facts());
        throw DrawingFileError(errors::Kind::TooLarge, "\"" + name_ + "\": " + why,
                               {.limitMb = cause.facts().limitMb, .part = cause.facts().part});
    }

    // Every node kept: a shape the run does not change is written back as
    // it was, its texts' spaces, comments and all.
    void parse(pugi::xml_document& xml, const std::string& part) {
        try {
            package::parseXmlPart(xml, part, source_->package.read(part), package::XmlNodes::Everything);
        } catch (const package::PackageError& e) {
            failBy(e.what(), e);
        }
    }

    // The part that the element's <Rel r:id> names, from `part`'s relationships.
    std::string relatedBy(const std::string& part, pugi::xml_node element, const char* what) {
        const std::string id = element.child("Rel").attribute("r:id").value();
        for (const auto& relationship : source_->package.relationships(part))
            if (relationship.id == id)
                if (auto target = source_->package.targetPart(part, relationship);
                    target && source_->package.has(*target))
                    return *target;
        fail(std::string("the part of ") + what + " is missing from \"" + part + "\"");
    }

    void readMasters(const std::string& part) {
        if (!source_->package.has(part)) fail("its masters part \"" + part + "\" is missing");
        source_->mastersPart = part;
        pugi::xml_document xml;
        parse(xml, part);
        for (auto node : xml.document_element().children("Master")) {
            auto master = std::make_shared<Master>();
            master->name = node.attribute("NameU").as_string(node.attribute("Name").value());
            master->fileId = node.attribute("ID").as_int();
            master->origin = source_.get();
            const std::string contentsPart = relatedBy(part, node, ("the master \"" + master->name + "\"").c_str());
            master->contents = source_->package.read(contentsPart);
            pugi::xml_document contents;
            parse(contents, contentsPart);
            const auto shape = contents.document_element().child("Shapes").child("Shape");
            master->type = shapeType(shape.attribute("Type").value());
            master->placement = readPlacement(shape, {});
            master->look = readLook(shape);
            master->data = readData(shape);
            source_->masterParts[master->fileId] = contentsPart;
            masterNames_[master->fileId] = master;
            document_->masters.push_back(std::move(master));
        }
    }

    void readPages(const std::string& part) {
        if (!source_->package.has(part)) fail("its pages part \"" + part + "\" is missing");
        source_->pagesPart = part;
        pugi::xml_document xml;
        parse(xml, part);
        for (auto node : xml.document_element().children("Page")) {
            if (document_->pages.size() == kMaxPages) fail("it has more than " + std::to_string(kMaxPages) + " pages");
            auto page = std::make_shared<visio::Page>();
            page->name = node.attribute("Name").as_string(node.attribute("NameU").value());
            page->fileId = node.attribute("ID").as_int();
            if (document_->pages.empty()) {
                const auto sheet = node.child("PageSheet");
                document_->pageWidth = visio::formatMillimetres(visio::inchesToMm(cellValue(sheet, "PageWidth", 16.5354)));
                document_->pageHeight = visio::formatMillimetres(visio::inchesToMm(cellValue(sheet, "PageHeight", 11.6929)));
            }
            const std::string contentsPart = relatedBy(part, node, ("the page \"" + page->name + "\"").c_str());
            source_->pageParts[*page->fileId] = contentsPart;
            pugi::xml_document contents;
            parse(contents, contentsPart);
            for (auto shape : contents.document_element().child("Shapes").children("Shape")) {
                if (page->shapes.size() == kMaxShapesPerPage) fail("the page \"" + page->name + "\" has too many shapes");
                page->shapes.push_back(readShape(shape));
            }
            document_->pages.push_back(std::move(page));
        }
    }

    std::shared_ptr<visio::Shape> readShape(pugi::xml_node node) {
        auto shape = std::make_shared<visio::Shape>();
        shape->fileId = node.attribute("ID").as_int();
        shape->sourceXml = package::xmlNodeBytes(node);
        visio::Placement inherited;
        if (auto masterId = node.attribute("Master")) {
            const auto found = masterNames_.find(masterId.as_int());
            if (found == masterNames_.end())
                fail("a shape refers to the master " + std::to_string(masterId.as_int()) + ", which it lacks");
            shape->master = found->second->name;
            inherited = found->second->placement;
            shape->data = readData(node, found->second->data);
        }
        shape->type = shapeType(node.attribute("Type").value());
        defineCells(shape->cells, node, inherited);
        if (shape->master.empty()) shape->look = readLook(node);
        shape->link = linkOf(node);
        if (shape->link) shape->type = visio::kPastedBlockType;
        return shape;
    }

    std::string name_;
    std::shared_ptr<PackageSource> source_;
    std::shared_ptr<Document> document_;
    std::map<int, std::shared_ptr<const Master>> masterNames_;
};

}  // namespace

std::shared_ptr<Document> readPackage(std::string bytes, const std::string& name, Document::Kind kind) {
    return Reader(std::move(bytes), name).read(kind);
}

}  // namespace cabledraw::sim::vsdx
