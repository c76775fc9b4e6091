#pragma once
// The documents of the running drawing application, and the window's
// state: which drawing and page it shows and which shapes are selected.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "automation/shape_types.h"
#include "sim/clipboard.h"
#include "sim/kept_entry.h"
#include "sim/visio/shape_cells.h"
#include "sim/visio/shape_data.h"
#include "sim/visio/shape_look.h"

namespace cabledraw::sim::visio {

inline constexpr int kDefaultShapeType = 3;
inline constexpr int kPastedBlockType = automation::kLinkedBlockType;

// What a document read from a file keeps of that file, so that writing it
// back changes only what the program changed (the file back end's own).
struct DocumentSource {
    virtual ~DocumentSource() = default;
};

struct Master {
    std::string name;
    int type = kDefaultShapeType;
    // Its shape: where its pin lies and how large it is, and its drawing.
    Placement placement;
    ShapeLook look;
    // Its shape data, with the values a dropped shape starts from.
    ShapeData data;
    // The stencil entry it was read from; null for a master read from a file.
    std::shared_ptr<const KeptEntry> entry;
    // A master read from a file: the file it came from, its ID there and
    // the XML of its shapes, copied as they are into a drawing it is dropped on.
    const DocumentSource* origin = nullptr;
    int fileId = 0;
    std::string contents;
};

struct Shape {
    int type = kDefaultShapeType;
    std::string master;             // empty: not dropped from a master
    std::optional<BlockLink> link;  // a linked block's: the cells it links to
    ShapeCells cells;
    // A master's instance: its master's shape data rows, with its own values.
    ShapeData data;
    std::optional<ShownBlock> block;  // a pasted block's: what it showed (see pasted_block.h)
    // Its own drawing (a shape read from a file); a master's instance is
    // drawn as its master, a pasted block by its block.
    ShapeLook look;
    // A shape read from a file: its ID there and its XML, written back as
    // it was (the program changes no shape it did not make).
    int fileId = 0;
    std::string sourceXml;
    // A shape read from a state file: its entry there; null otherwise.
    std::shared_ptr<const KeptEntry> entry;
};

struct Page {
    std::string name;
    std::vector<std::shared_ptr<Shape>> shapes;
    std::optional<int> fileId;  // a page read from its document's file: its ID there
};

struct Document {
    enum class Kind { Stencil, Drawing };
    std::string name;
    Kind kind = Kind::Drawing;
    // A stencil's masters; a drawing's are those dropped on it, copied from
    // their stencils.
    std::vector<std::shared_ptr<const Master>> masters;
    std::string pageWidth = "420 mm";
    std::string pageHeight = "297 mm";
    std::vector<std::shared_ptr<Page>> pages;  // drawings
    std::shared_ptr<DocumentSource> source;    // null: not read from a file
    // Not kept in a state file: the page its window showed when another
    // window became active, and Saved, which only a caller changes.
    std::shared_ptr<Page> shownPage;
    bool saved = true;

    std::shared_ptr<const Master> findMaster(std::string_view masterName) const;
};

struct VisioState {
    std::vector<std::shared_ptr<Document>> documents;  // in the order they were opened
    std::shared_ptr<Document> activeDocument;          // null: no drawing is shown
    std::shared_ptr<Page> activePage;                  // the page of the active window
    std::vector<std::shared_ptr<Shape>> selection;     // of the active window; not kept in a state file

    std::shared_ptr<Document> findDocument(std::string_view documentName) const;
    // The first open document's master of that name, or null.
    std::shared_ptr<const Master> findMaster(std::string_view masterName) const;
    bool isOpen(const Document& document) const;
    // The drawing's window becomes the active one, showing the page it
    // showed last (its first page the first time); null: none is active.
    void activate(std::shared_ptr<Document> drawing);
    // The document closes; when it was the active drawing, the drawing
    // opened last of those still open becomes active, if any.
    void close(const std::shared_ptr<Document>& document);
};

}  // namespace cabledraw::sim::visio
