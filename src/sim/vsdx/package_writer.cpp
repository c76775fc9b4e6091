#include "sim/vsdx/package_writer.h"

#include <cstring>
#include <map>
#include <set>
#include <tuple>

#include <pugixml.hpp>

#include "sim/package/xml_part.h"
#include "sim/visio/formula.h"
#include "sim/visio/pasted_block.h"
#include "sim/vsdx/document_part.h"
#include "sim/vsdx/master_identity.h"
#include "sim/vsdx/package_reader.h"
#include "sim/vsdx/package_source.h"
#include "sim/vsdx/shape_xml.h"
#include "sim/vsdx/vsdx_names.h"
#include "text/text_fit.h"

namespace cabledraw::sim::vsdx {

namespace {

using package::Package;
using visio::Document;
using visio::Master;

// An empty zip: its end-of-central-directory record alone.
const std::string kEmptyZip = std::string("PK\x05\x06", 4) + std::string(18, '\0');

const char* mainType(PackageKind kind) {
    switch (kind) {
        case PackageKind::Stencil: return kStencilType;
        case PackageKind::Template: return kTemplateType;
        default: return kDrawingType;
    }
}

pugi::xml_node newPart(pugi::xml_document& xml, const char* root) {
    package::addXmlDeclaration(xml);
    auto node = xml.append_child(root);
    node.append_attribute("xmlns") = kVisioNamespace;
    node.append_attribute("xmlns:r") = kRelationshipsNamespace;
    return node;
}

void load(pugi::xml_document& xml, const Package& package, const std::string& part) {
    package::parseXmlPart(xml, part, package.read(part), package::XmlNodes::Everything);
}

std::string fileName(const std::string& part) { return part.substr(part.rfind('/') + 1); }

double inches(const visio::ShapeCells& cells, const std::string& name) {
    try {
        return cells.inches(name);
    } catch (const visio::FormulaError& e) {
        errors::Facts facts = e.facts();
        if (facts.cell.empty()) facts.cell = name;
        throw DrawingFileError(errors::Kind::BadFile, "cell " + name + ": " + e.what(), std::move(facts));
    }
}

void addCells(pugi::xml_node shape, const visio::ShapeCells& cells) {
    for (const auto& [name, formula] : cells.all()) {
        auto cell = addCell(shape, name.c_str(), inches(cells, name));
        cell.append_attribute("F") = formula.c_str();
    }
}

void addLink(pugi::xml_node shape, const BlockLink& link) {
    auto data = shape.append_child("Section");
    data.append_attribute("N") = "Property";
    for (const auto& [row, key, text] : {std::tuple{kLinkWorkbook, "workbook", &link.workbook},
                                         std::tuple{kLinkSheet, "sheet", &link.sheet},
                                         std::tuple{kLinkRange, "range", &link.range}}) {
        auto node = data.append_child("Row");
        node.append_attribute("N") = row;
        auto value = node.append_child("Cell");
        value.append_attribute("N") = "Value";
        value.append_attribute("V") = text->c_str();
        value.append_attribute("U") = "STR";
        auto label = node.append_child("Cell");
        label.append_attribute("N") = "Label";
        label.append_attribute("V") = key;
    }
}

int largestId(pugi::xml_node node) {
    int largest = 0;
    for (auto shape : node.select_nodes(".//Shape")) largest = std::max(largest, shape.node().attribute("ID").as_int());
    return largest;
}

class Writer {
public:
    Writer(const Document& document, PackageKind kind, const MasterLookup& lookup)
        : document_(document), kind_(kind), lookup_(lookup),
          source_(dynamic_cast<const PackageSource*>(document.source.get())) {}

    // The package, and what it holds, to be the document's own once it is
    // in its file. The document's source is left as it is: a save that
    // fails, or a next one, starts again from what the file holds.
    WrittenPackage write() {
        std::optional<Package> working;
        if (source_) working.emplace(source_->package.unchanged());
        Package& package = working ? *working : fresh();
        const std::string documentPart = source_ ? source_->documentPart : "visio/document.xml";
        written_.documentPart = documentPart;
        if (!source_) {
            package.write(documentPart, newDocumentPart(document_));
            package.setContentType(documentPart, mainType(kind_));
            package.addRelationship("", kDocumentRelationship, documentPart);
            addDocumentProperties(package, document_.name);
        }
        // A drawing made from a template is a drawing.
        if (package.contentType(documentPart) != mainType(kind_)) package.setContentType(documentPart, mainType(kind_));
        writeMasters(package, documentPart);
        if (kind_ != PackageKind::Stencil) writePages(package, documentPart);
        written_.bytes = package.toBytes();
        return std::move(written_);
    }

private:
    Package& fresh() {
        fresh_.emplace(Package::fromBytes(kEmptyZip));
        fresh_->write(std::string(package::kContentTypesPart),
                      R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
                      R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">)"
                      R"(<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>)"
                      R"(<Default Extension="xml" ContentType="application/xml"/></Types>)");
        return *fresh_;
    }

    std::shared_ptr<const Master> master(const std::string& name) const {
        if (auto found = document_.findMaster(name)) return found;
        if (lookup_)
            if (auto found = lookup_(name)) return found;
        throw DrawingFileError(errors::Kind::BadFile, "no open document has the master \"" + name + "\"",
                               {.master = name});
    }

    // The masters' part: those read with the document stay as they are,
    // every other one is added with a part of its own.
    void writeMasters(Package& package, const std::string& documentPart) {
        std::vector<std::shared_ptr<const Master>> masters(document_.masters.begin(), document_.masters.end());
        for (const auto& page : document_.pages)
            for (const auto& shape : page->shapes)
                if (!shape->master.empty() && shape->sourceXml.empty() && !document_.findMaster(shape->master)) {
                    auto found = master(shape->master);
                    if (std::find(masters.begin(), masters.end(), found) == masters.end()) masters.push_back(found);
                }
        std::string mastersPart = source_ ? source_->mastersPart : "";
        if (source_) {
            written_.masterParts = source_->masterParts;
            written_.copiedMasters = source_->copiedMasters;
        }
        written_.mastersPart = mastersPart;
        if (masters.empty() && kind_ != PackageKind::Stencil) return;
        pugi::xml_document xml;
        pugi::xml_node root;
        int nextId = 1;
        if (!mastersPart.empty()) {
            load(xml, package, mastersPart);
            root = xml.document_element();
            for (auto node : root.children("Master")) nextId = std::max(nextId, node.attribute("ID").as_int() + 1);
        } else {
            mastersPart = "visio/masters/masters.xml";
            root = newPart(xml, "Masters");
            package.setContentType(mastersPart, kMastersType);
            package.addRelationship(documentPart, kMastersRelationship, "masters/masters.xml");
        }
        for (const auto& m : masters) {
            if (source_ && m->origin == source_ && source_->masterParts.count(m->fileId)) {
                masterIds_[m->name] = {m->fileId, source_->masterParts.at(m->fileId)};
                continue;
            }
            // Copied in by an earlier save of the document.
            if (const auto copied = written_.copiedMasters.find(m->name); copied != written_.copiedMasters.end()) {
                masterIds_[m->name] = {copied->second, written_.masterParts.at(copied->second)};
                continue;
            }
            const int id = nextId++;
            const std::string part = freePart(package, "visio/masters", "master");
            std::string contents = m->contents.empty() ? masterContents(*m) : m->contents;
            auto node = root.append_child("Master");
            node.append_attribute("ID") = id;
            node.append_attribute("NameU") = m->name.c_str();
            node.append_attribute("Name") = m->name.c_str();
            node.append_attribute("IsCustomNameU") = 1;
            node.append_attribute("IsCustomName") = 1;
            // The same master keeps its BaseID; each version of it has a UniqueID of its own.
            node.append_attribute("BaseID") = guidOf("master " + m->name).c_str();
            node.append_attribute("UniqueID") = guidOf("master " + m->name + "\n" + contents).c_str();
            node.append_attribute("IconSize") = 1;
            package.write(part, std::move(contents));
            package.setContentType(part, kMasterType);
            const std::string relationship = package.addRelationship(mastersPart, kMasterRelationship, fileName(part));
            auto sheet = node.append_child("PageSheet");
            addCell(sheet, "PageWidth", m->placement.width);
            addCell(sheet, "PageHeight", m->placement.height);
            node.append_child("Rel").append_attribute("r:id") = relationship.c_str();
            node.append_child("Icon").text() = masterIcon(*m).c_str();
            masterIds_[m->name] = {id, part};
            written_.masterParts[id] = part;
            written_.copiedMasters[m->name] = id;
        }
        written_.mastersPart = mastersPart;
        package.write(mastersPart, package::xmlPartBytes(xml));
    }

    std::string masterContents(const Master& m) const {
        pugi::xml_document xml;
        auto shape = newPart(xml, "MasterContents").append_child("Shapes").append_child("Shape");
        shape.append_attribute("ID") = 1;
        shape.append_attribute("Type") = m.look.subShapes.empty() ? "Shape" : "Group";
        addPlacement(shape, m.placement);
        if (!m.data.empty()) addData(shape, m.data);
        ShapeIds ids(largestSubId(m.look) + 1);
        addLook(shape, m.look, PageNumbers{1, 1, &m.data, 1}, ids, true);
        return package::xmlPartBytes(xml);
    }

    static int largestSubId(const visio::ShapeLook& look) {
        int largest = 1;
        for (const auto& sub : look.subShapes) largest = std::max({largest, sub.id, largestSubId(sub.look)});
        return largest;
    }

    void writePages(Package& package, const std::string& documentPart) {
        std::string pagesPart = source_ ? source_->pagesPart : "";
        pugi::xml_document old;
        std::map<int, pugi::xml_node> oldPages;
        int nextId = 0;
        if (!pagesPart.empty()) {
            load(old, package, pagesPart);
            for (auto node : old.document_element().children("Page")) {
                oldPages[node.attribute("ID").as_int()] = node;
                nextId = std::max(nextId, node.attribute("ID").as_int() + 1);
            }
        } else {
            pagesPart = "visio/pages/pages.xml";
            package.setContentType(pagesPart, kPagesType);
            package.addRelationship(documentPart, kPagesRelationship, "pages/pages.xml");
        }
        pugi::xml_document xml;
        auto root = newPart(xml, "Pages");
        std::set<int> kept;
        for (size_t index = 0; index < document_.pages.size(); ++index) {
            const auto& page = *document_.pages[index];
            const PageNumbers numbers{index + 1, document_.pages.size()};
            // Each page part is made only as it goes into the zip: a drawing
            // of a long table is hundreds of them.
            if (page.fileId && oldPages.count(*page.fileId) && source_->pageParts.count(*page.fileId)) {
                auto node = root.append_copy(oldPages.at(*page.fileId));
                setName(node, page.name);
                kept.insert(*page.fileId);
                const std::string& part = source_->pageParts.at(*page.fileId);
                written_.pageIds.push_back(*page.fileId);
                written_.pageParts[*page.fileId] = part;
                relateMasters(package, part, page);
                package.writeLater(part, [this, part, &page, numbers, old = package.read(part)] {
                    pugi::xml_document contents;
                    package::parseXmlPart(contents, part, old, package::XmlNodes::Everything);
                    writeShapes(part, contents.document_element(), page, numbers);
                    return package::xmlPartBytes(contents);
                });
                continue;
            }
            const int id = nextId++;
            const std::string part = freePart(package, "visio/pages", "page");
            written_.pageIds.push_back(id);
            written_.pageParts[id] = part;
            auto node = root.append_child("Page");
            node.append_attribute("ID") = id;
            setName(node, page.name);
            addPageSheet(node);
            node.append_child("Rel").append_attribute("r:id") =
                package.addRelationship(pagesPart, kPageRelationship, fileName(part)).c_str();
            package.setContentType(part, kPageType);
            relateMasters(package, part, page);
            package.writeLater(part, [this, part, &page, numbers] {
                pugi::xml_document contents;
                writeShapes(part, newPart(contents, "PageContents"), page, numbers);
                return package::xmlPartBytes(contents);
            });
        }
        if (source_)
            for (const auto& [id, part] : source_->pageParts)
                if (!kept.count(id)) package.remove(part);
        written_.pagesPart = pagesPart;
        package.write(pagesPart, package::xmlPartBytes(xml));
    }

    // The first free "<folder>/<stem>K.xml" past the last one taken.
    std::string freePart(const Package& package, const std::string& folder, const char* stem) {
        for (int& k = lastTaken_[folder + "/" + stem];;) {
            std::string name = folder + "/" + stem + std::to_string(++k) + ".xml";
            if (!package.has(name)) return name;
        }
    }

    static void setName(pugi::xml_node node, const std::string& name) {
        for (const char* key : {"NameU", "Name"}) {
            auto attribute = node.attribute(key);
            if (!attribute) attribute = node.append_attribute(key);
            attribute = name.c_str();
        }
    }

    void addPageSheet(pugi::xml_node page) const {
        auto sheet = page.append_child("PageSheet");
        const auto size = [](const std::string& formula, const char* cell) {
            try {
                return visio::evaluateFormula(formula);
            } catch (const visio::FormulaError& e) {
                errors::Facts facts = e.facts();
                facts.cell = cell;
                throw DrawingFileError(errors::Kind::BadFile, std::string("the page size: ") + e.what(), std::move(facts));
            }
        };
        const double width = size(document_.pageWidth, "PageWidth");
        const double height = size(document_.pageHeight, "PageHeight");
        addCell(sheet, "PageWidth", width, "MM");
        addCell(sheet, "PageHeight", height, "MM");
        addCell(sheet, "PageScale", 1 / visio::kMmPerInch, "MM");
        addCell(sheet, "DrawingScale", 1 / visio::kMmPerInch, "MM");
        addCell(sheet, "DrawingSizeType", 3);
        addCell(sheet, "PrintPageOrientation", width > height ? 2 : 1);
    }

    // Every master the page's new shapes use, related to the page part.
    void relateMasters(Package& package, const std::string& part, const visio::Page& page) {
        std::set<std::string> related;
        for (const auto& relationship : package.relationships(part))
            if (auto target = package.targetPart(part, relationship)) related.insert(*target);
        for (const auto& shape : page.shapes) {
            if (!shape->sourceXml.empty() || shape->master.empty()) continue;
            const std::string& masterPart = masterIds_.at(shape->master).second;
            if (related.insert(masterPart).second)
                package.addRelationship(part, kMasterRelationship, "../masters/" + fileName(masterPart));
        }
    }

    // The page's shapes: those read with it as they were, the others made
    // here.
    void writeShapes(const std::string& part, pugi::xml_node root, const visio::Page& page,
                     const PageNumbers& numbers) {
        pugi::xml_node shapes = root.child("Shapes");
        if (!shapes) shapes = root.prepend_child("Shapes");
        while (shapes.first_child()) shapes.remove_child(shapes.first_child());
        std::vector<pugi::xml_document> kept(page.shapes.size());
        ShapeIds ids;
        for (size_t i = 0; i < page.shapes.size(); ++i) {
            if (page.shapes[i]->sourceXml.empty()) continue;
            // As the shape's part was parsed, so that it keeps every node.
            package::parseXmlPart(kept[i], part, page.shapes[i]->sourceXml, package::XmlNodes::Everything);
            ids.reserve(largestId(kept[i]));
        }
        for (size_t i = 0; i < page.shapes.size(); ++i) {
            const auto& shape = *page.shapes[i];
            if (!shape.sourceXml.empty()) {
                refreshPageFields(shapes.append_copy(kept[i].document_element()), numbers);
                continue;
            }
            auto node = shapes.append_child("Shape");
            node.append_attribute("ID") = ids.take();
            try {
                if (!shape.master.empty()) {
                    addInstance(node, shape, numbers, ids);
                } else {
                    // A pasted block as native shapes: one per cell.
                    const visio::ShapeLook look =
                        !shape.block ? shape.look
                                     : visio::blockLook(*shape.block, shape.cells.millimetres("Width"),
                                                        shape.cells.millimetres("Height"), fit_);
                    node.append_attribute("Type") = look.subShapes.empty() ? "Shape" : "Group";
                    addCells(node, shape.cells);
                    if (shape.link) addLink(node, *shape.link);
                    addLook(node, look, numbers, ids, false);
                }
            } catch (const errors::Error& e) {
                throw DrawingFileError(errors::Error::onPage(page.name, e));
            }
        }
    }

    // An instance names its master and holds one stub per sub-shape of it,
    // with the page's own texts where they have fields, and the shape data
    // values it does not share with its master.
    void addInstance(pugi::xml_node node, const visio::Shape& shape, const PageNumbers& pageNumbers, ShapeIds& ids) {
        const auto m = master(shape.master);
        node.append_attribute("Type") = m->look.subShapes.empty() ? "Shape" : "Group";
        node.append_attribute("Master") = masterIds_.at(shape.master).first;
        addCells(node, shape.cells);
        addData(node, shape.data, &m->data);
        PageNumbers numbers = pageNumbers;
        numbers.data = &shape.data;
        numbers.dataSheet = node.attribute("ID").as_int();
        if (m->look.text && hasFields(*m->look.text)) addText(node, *m->look.text, numbers);
        if (m->look.subShapes.empty()) return;
        auto stubs = node.append_child("Shapes");
        for (const auto& sub : m->look.subShapes) {
            auto stub = stubs.append_child("Shape");
            stub.append_attribute("ID") = ids.take();
            stub.append_attribute("MasterShape") = sub.id;
            if (sub.look.text && hasFields(*sub.look.text)) addText(stub, *sub.look.text, numbers);
        }
    }

    const Document& document_;
    PackageKind kind_;
    const MasterLookup& lookup_;
    const PackageSource* source_;
    std::optional<Package> fresh_;
    WrittenPackage written_;
    std::map<std::string, std::pair<int, std::string>> masterIds_;  // by name: ID and part
    std::map<std::string, int> lastTaken_;  // by "<folder>/<stem>": the K of the last part named
    // Readers keep a text's size and only wrap it: a cell's text is made
    // to fit within the cell's margins, with a little to spare for how
    // each reader rounds.
    text::TextFitter fitter_;
    const visio::TextFit fit_ = [this](const std::string& text, const SheetFont& font, double width, double height) {
        constexpr double kMarginPoints = kTextMargin * visio::kPointsPerInch;
        constexpr double kSpare = 0.97;
        return fitter_.fittedPoints(font.name, text, font.points, (width - 2 * kMarginPoints) * kSpare,
                                    (height - 2 * kMarginPoints) * kSpare);
    };
};

}  // namespace

WrittenPackage writeDocumentPackage(const Document& document, PackageKind kind, const MasterLookup& lookup) {
    return Writer(document, kind, lookup).write();
}

std::string writePackage(const Document& document, PackageKind kind, const MasterLookup& lookup) {
    return writeDocumentPackage(document, kind, lookup).bytes;
}

void adoptWrittenPackage(Document& document, WrittenPackage written) {
    auto* source = dynamic_cast<PackageSource*>(document.source.get());
    auto package = Package::fromBytes(std::move(written.bytes));
    if (source) {
        source->package = std::move(package);
    } else {
        auto made = std::make_shared<PackageSource>(std::move(package));
        source = made.get();
        document.source = std::move(made);
    }
    source->documentPart = std::move(written.documentPart);
    source->pagesPart = std::move(written.pagesPart);
    source->mastersPart = std::move(written.mastersPart);
    source->pageParts = std::move(written.pageParts);
    source->masterParts = std::move(written.masterParts);
    source->copiedMasters = std::move(written.copiedMasters);
    for (size_t i = 0; i < document.pages.size() && i < written.pageIds.size(); ++i)
        document.pages[i]->fileId = written.pageIds[i];
}

}  // namespace cabledraw::sim::vsdx
