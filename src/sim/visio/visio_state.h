#pragma once
// The documents of the running drawing application, as visio.json keeps
// them, and the window's state: which drawing and page it shows and which
// shapes are selected.

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "sim/visio/shape_cells.h"

namespace cabledraw::sim::visio {

inline constexpr int kDefaultShapeType = 3;
inline constexpr int kPastedBlockType = 4;

struct Master {
    std::string name;
    int type = kDefaultShapeType;
    // The whole stencil entry, geometry for rendering included.
    nlohmann::json entry;
};

struct Shape {
    int type = kDefaultShapeType;
    std::string master;     // empty: not dropped from a master
    nlohmann::json link;    // null, or {workbook, sheet, range} of a pasted block
    ShapeCells cells;
    nlohmann::json block;   // null, or what a pasted block showed (see pasted_block.h)
};

struct Page {
    std::string name;
    std::vector<std::shared_ptr<Shape>> shapes;
};

struct Document {
    enum class Kind { Stencil, Drawing };
    std::string name;
    Kind kind = Kind::Drawing;
    std::vector<Master> masters;    // stencils
    std::string pageWidth = "420 mm";
    std::string pageHeight = "297 mm";
    std::vector<std::shared_ptr<Page>> pages;  // drawings
    // Not kept in visio.json: the page its window showed when another
    // window became active, and Saved, which only a caller changes.
    std::shared_ptr<Page> shownPage;
    bool saved = true;

    const Master* findMaster(std::string_view masterName) const;
};

struct VisioState {
    std::vector<std::shared_ptr<Document>> documents;  // in the order they were opened
    std::shared_ptr<Document> activeDocument;          // null: no drawing is shown
    std::shared_ptr<Page> activePage;                  // the page of the active window
    std::vector<std::shared_ptr<Shape>> selection;     // of the active window; not kept in visio.json

    std::shared_ptr<Document> findDocument(std::string_view documentName) const;
    bool isOpen(const Document& document) const;
    // The drawing's window becomes the active one, showing the page it
    // showed last (its first page the first time); null: none is active.
    void activate(std::shared_ptr<Document> drawing);
    // The document closes; when it was the active drawing, the drawing
    // opened last of those still open becomes active, if any.
    void close(const std::shared_ptr<Document>& document);
};

// Fails with OfficeStateError, naming the fault, when `json` is not a valid
// visio.json (formulas that do not parse included).
VisioState stateFromJson(const nlohmann::json& json);
nlohmann::json stateToJson(const VisioState& state);

}  // namespace cabledraw::sim::visio
