/*
 * Turns shape looks, texts, placements and data rows into cells and sections of Shape elements in
 * a pugixml tree, and reads them back. Writing descends from addLook, which appends cells,
 * sections, the Text and then nested Shapes, and calls itself for sub-shapes with one shared
 * ShapeIds. Reading descends in the same way from readLook, to a limited depth. Texts in the model
 * hold their fields as placeholders in braces; pieces splits them, and a Field row and its fld
 * element find each other by an equal IX. A shape's own cells must be in place before addLook
 * appends sections.
 */
#include "sim/vsdx/shape_xml.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <map>
#include <optional>
#include <string_view>

namespace cabledraw::sim::vsdx {

namespace {

using visio::ShapeLook;
using visio::ShapeText;

// None marks a piece of plain text. A Data piece carries its row name in `literal`; the two page
// kinds leave it empty.
enum class FieldKind { None, Page, PageCount, Data };

struct TextPiece {
    std::string literal;  // or, for a data field, the row's name
    FieldKind field = FieldKind::None;
};

constexpr std::string_view kDataFieldStart = "{Prop.";

// The texts between the fields and the fields themselves, in order; a
// brace that starts no field is text.
std::vector<TextPiece> pieces(const std::string& text) {
    // Scans once from left to right, gathering plain characters in `literal` until a field starts.
    // "Page {page} of {pages}" gives four pieces: "Page ", the page, " of ", the page count.
    std::vector<TextPiece> result;
    std::string literal;
    // An empty literal makes no piece, so two adjacent fields have nothing between them. The clear
    // is needed because a moved-from string has no specified content.
    auto flush = [&] {
        if (!literal.empty()) result.push_back({std::move(literal)});
        literal.clear();
    };
    for (size_t at = 0; at < text.size();) {
        const std::string_view rest = std::string_view(text).substr(at);
        if (rest.starts_with(visio::kPageField) || rest.starts_with(visio::kPageCountField)) {
            const bool isPage = rest.starts_with(visio::kPageField);
            flush();
            result.push_back({"", isPage ? FieldKind::Page : FieldKind::PageCount});
            at += std::strlen(isPage ? visio::kPageField : visio::kPageCountField);
            continue;
        }
        if (rest.starts_with(kDataFieldStart)) {
            const size_t close = rest.find('}');
            // Without a closing brace the name stays empty and has to fail isDataRowName: npos + 1
            // wraps to 0, so accepting it would leave `at` where it is and the loop would not end.
            const std::string_view name =
                close == std::string_view::npos ? std::string_view() : rest.substr(kDataFieldStart.size(), close - kDataFieldStart.size());
            if (visio::isDataRowName(name)) {
                flush();
                result.push_back({std::string(name), FieldKind::Data});
                // For "{Prop.Rev}" the brace is at 9 within `rest`, so the scan moves on by 10,
                // past the whole field.
                at += close + 1;
                continue;
            }
        }
        // Taken byte by byte; UTF-8 sequences survive, as a field can start only at an ASCII
        // brace.
        literal += text[at++];
    }
    flush();
    return result;
}

// What a field shows, and its formula.
std::string fieldText(const TextPiece& piece, const PageNumbers& numbers) {
    switch (piece.field) {
        case FieldKind::Page: return std::to_string(numbers.page);
        case FieldKind::PageCount: return std::to_string(numbers.pages);
        default: break;
    }
    // A data field with no data at hand, or naming a row that is not there, shows as empty text
    // instead of failing.
    if (!numbers.data) return "";
    const auto row = visio::findDatum(*numbers.data, piece.literal);
    return row ? (*numbers.data)[*row].value : "";
}

std::string fieldFormulaOf(const TextPiece& piece, const PageNumbers& numbers) {
    switch (piece.field) {
        case FieldKind::Page: return "PAGENUMBER()";
        case FieldKind::PageCount: return "PAGECOUNT()";
        // With dataSheet 5 and the row Rev this is "Sheet.5!Prop.Rev", the form dataRowOfFormula
        // takes apart again. A literal piece would land here too, so callers skip those first.
        default: return "Sheet." + std::to_string(numbers.dataSheet) + "!Prop." + piece.literal;
    }
}

// "Prop.NAME" (or "Sheet.N!Prop.NAME") as a field's formula names it.
std::optional<std::string> dataRowOfFormula(std::string_view formula) {
    // Drops everything up to the first "!", so "Sheet.5!Prop.Rev" and "Prop.Rev" both reach
    // dataRowOfCell as "Prop.Rev". Which sheet was named is lost.
    const size_t bang = formula.find('!');
    if (bang != std::string_view::npos) formula.remove_prefix(bang + 1);
    return visio::dataRowOfCell(formula);
}

void addGeometry(pugi::xml_node shape, const visio::GeometrySection& section, int index) {
    auto node = shape.append_child("Section");
    node.append_attribute("N") = "Geometry";
    node.append_attribute("IX") = index;
    addCell(node, "NoFill", section.noFill ? 1 : 0);
    addCell(node, "NoLine", section.noLine ? 1 : 0);
    // Rows are numbered from 1, while the sections themselves are numbered from 0 by addLook.
    int ix = 1;
    for (const auto& row : section.rows) {
        auto r = node.append_child("Row");
        r.append_attribute("T") = row.type.c_str();
        r.append_attribute("IX") = ix++;
        addCell(r, "X", row.x);
        addCell(r, "Y", row.y);
        // Row types other than these three get X and Y alone. readLook reads the cells left out as
        // 0.
        if (row.type == "ArcTo") addCell(r, "A", row.a);
        if (row.type == "EllipticalArcTo" || row.type == "Ellipse") {
            addCell(r, "A", row.a);
            addCell(r, "B", row.b);
            addCell(r, "C", row.c);
            addCell(r, "D", row.d);
        }
    }
}

// The formula of the first Value cell in the Field row numbered `index`, or an empty string when
// there is no such row or the cell has no F.
std::string fieldFormula(pugi::xml_node shape, int index) {
    for (auto section : shape.children("Section")) {
        if (std::strcmp(section.attribute("N").value(), "Field") != 0) continue;
        for (auto row : section.children("Row"))
            if (row.attribute("IX").as_int(-1) == index)
                for (auto cell : row.children("Cell"))
                    if (std::strcmp(cell.attribute("N").value(), "Value") == 0) return cell.attribute("F").value();
    }
    return "";
}

// The first section of that name, or a null node. pugixml lets a null node be asked for children
// and attributes, so callers chain on the result without testing it.
pugi::xml_node section(pugi::xml_node shape, const char* name) {
    for (auto node : shape.children("Section"))
        if (std::strcmp(node.attribute("N").value(), name) == 0) return node;
    return {};
}

double rowCell(pugi::xml_node row, const char* name) { return cellValue(row, name, 0); }

// A Font cell's face by name; a number (a place in the document's table of
// faces) or a theme's font is left to the default.
std::string fontName(pugi::xml_node row) {
    // The first Font cell decides; an empty result means the default face.
    for (auto cell : row.children("Cell")) {
        if (std::strcmp(cell.attribute("N").value(), "Font") != 0) continue;
        const std::string value = cell.attribute("V").value();
        double number = 0;
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
        // The number must fill the whole value: "4" is a place in the table, but "3D Sans" merely
        // starts with a digit and is kept as a name.
        const bool numeric = error == std::errc() && end == value.data() + value.size();
        return numeric || value == "Themed" ? std::string() : value;
    }
    return "";
}

}  // namespace

// Writes the shortest digits that read back as the same double, with a point whatever the locale:
// 0.1 becomes "0.1". Infinity and NaN have no form in a cell and become 0. The longest such text
// of a double is 24 characters, so the buffer holds it.
std::string number(double value) {
    if (!std::isfinite(value)) value = 0;
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "0";
}

// The unit merely labels the cell: `value` goes into V unconverted, and a null `unit` leaves U
// out.
pugi::xml_node addCell(pugi::xml_node parent, const char* name, double value, const char* unit) {
    auto cell = parent.append_child("Cell");
    cell.append_attribute("N") = name;
    cell.append_attribute("V") = number(value).c_str();
    if (unit) cell.append_attribute("U") = unit;
    return cell;
}

void addPlacement(pugi::xml_node shape, const visio::Placement& place) {
    addCell(shape, "PinX", place.pinX);
    addCell(shape, "PinY", place.pinY);
    addCell(shape, "Width", place.width);
    addCell(shape, "Height", place.height);
    addCell(shape, "LocPinX", place.locPinX);
    addCell(shape, "LocPinY", place.locPinY);
    if (place.angle != 0) addCell(shape, "Angle", place.angle, "DEG");
}

// Parses the text instead of looking for a brace, so that it agrees with addText on what counts as
// a field.
bool hasFields(const ShapeText& text) {
    for (const auto& piece : pieces(text.text))
        if (piece.field != FieldKind::None) return true;
    return false;
}

// Goes over the same pieces twice, first for the Field rows and then for the Text. On page 2 of 5,
// "Page {page} of {pages}" gives row 0 with value 2 and row 1 with value 5, then the text "Page ",
// fld 0 holding "2", " of " and fld 1 holding "5".
void addText(pugi::xml_node shape, const ShapeText& text, const PageNumbers& numbers) {
    const auto parts = pieces(text.text);
    // Tested first so that a plain text gets no empty Field section.
    if (hasFields(text)) {
        auto fields = shape.append_child("Section");
        fields.append_attribute("N") = "Field";
        int index = 0;
        for (const auto& piece : parts) {
            if (piece.field == FieldKind::None) continue;
            auto row = fields.append_child("Row");
            row.append_attribute("IX") = index++;
            pugi::xml_node value;
            // A data row's value is text, which addCell cannot write since it takes a double, so
            // this cell is put together by hand.
            if (piece.field == FieldKind::Data) {
                value = row.append_child("Cell");
                value.append_attribute("N") = "Value";
                value.append_attribute("V") = fieldText(piece, numbers).c_str();
                value.append_attribute("U") = "STR";
            } else {
                value = addCell(row, "Value", static_cast<double>(piece.field == FieldKind::Page ? numbers.page : numbers.pages),
                                "NUM");
            }
            value.append_attribute("F") = fieldFormulaOf(piece, numbers).c_str();
        }
    }
    // Readers that evaluate no fields show what the field element holds.
    // The text takes the first Character and Paragraph rows without a cp
    // or pp naming them.
    auto node = shape.append_child("Text");
    // Counts from 0 again and over fields alone, as the rows above were numbered. Counting
    // literals too would point a fld at another field's row.
    int index = 0;
    for (const auto& piece : parts) {
        if (piece.field == FieldKind::None) {
            node.append_child(pugi::node_pcdata).set_value(piece.literal.c_str());
            continue;
        }
        auto field = node.append_child("fld");
        field.append_attribute("IX") = index++;
        field.append_child(pugi::node_pcdata).set_value(fieldText(piece, numbers).c_str());
    }
}

// Works on its own copy of the inherited rows and returns it: those keep their places and new
// names follow at the end, in the order of the section.
visio::ShapeData readData(pugi::xml_node shape, visio::ShapeData inherited) {
    // Far more rows than a title block has; a section of more is read no further.
    constexpr size_t kMostRows = 256;
    size_t rowsRead = 0;
    for (auto row : section(shape, "Property").children("Row")) {
        // Counted before the row is examined, so rows that are then skipped use up the limit as
        // well.
        if (++rowsRead > kMostRows) break;
        const std::string name = row.attribute("N").value();
        if (!visio::isDataRowName(name) || row.attribute("Del").as_bool()) continue;
        visio::ShapeDatum datum{name, "", ""};
        const auto known = visio::findDatum(inherited, name);
        // Starting from the inherited row keeps what this one does not state: with an inherited
        // value "A" and label "Revision", a row holding just the Value "B" ends as "B" with the
        // label "Revision".
        if (known) datum = inherited[*known];
        for (auto cell : row.children("Cell")) {
            const std::string_view cellName = cell.attribute("N").value();
            if (cellName == "Value") datum.value = cell.attribute("V").value();
            if (cellName == "Label") datum.label = cell.attribute("V").value();
        }
        // The lookup runs anew for each row, so a name repeated within the section updates the row
        // added earlier and the last value stands.
        if (known) inherited[*known] = std::move(datum);
        else inherited.push_back(std::move(datum));
    }
    return inherited;
}

// Has two modes: with `inherited` null each row is written in full, with its Label and Type;
// otherwise a row goes in when its value differs or its name is new, and states its Value alone.
void addData(pugi::xml_node shape, const visio::ShapeData& data, const visio::ShapeData* inherited) {
    pugi::xml_node rows;
    for (const auto& datum : data) {
        const auto known = inherited ? visio::findDatum(*inherited, datum.name) : std::nullopt;
        if (inherited && known && (*inherited)[*known].value == datum.value) continue;
        // The section is made at the first row that needs it, so a shape with nothing to say of
        // its own is left untouched.
        if (!rows) {
            // After the shape's own cells, which come before its sections.
            pugi::xml_node lastCell;
            for (auto cell : shape.children("Cell")) lastCell = cell;
            rows = lastCell ? shape.insert_child_after("Section", lastCell) : shape.prepend_child("Section");
            rows.append_attribute("N") = "Property";
        }
        auto row = rows.append_child("Row");
        row.append_attribute("N") = datum.name.c_str();
        auto value = row.append_child("Cell");
        value.append_attribute("N") = "Value";
        value.append_attribute("V") = datum.value.c_str();
        value.append_attribute("U") = "STR";
        value.append_attribute("F") = visio::textFormula(datum.value).c_str();
        // An instance's row leaves its label to the master's, which readData carries over.
        if (inherited) continue;
        auto label = row.append_child("Cell");
        label.append_attribute("N") = "Label";
        label.append_attribute("V") = datum.label.c_str();
        auto type = row.append_child("Cell");
        type.append_attribute("N") = "Type";
        type.append_attribute("V") = 0;
    }
}

void refreshPageFields(pugi::xml_node shape, const PageNumbers& numbers) {
    // Walked without recursion: a file's shapes may nest as deep as it likes.
    struct Walker final : pugi::xml_tree_walker {
        const PageNumbers& numbers;
        explicit Walker(const PageNumbers& n) : numbers(n) {}
        bool for_each(pugi::xml_node& node) override {
            if (std::strcmp(node.name(), "Shape") == 0) refreshShape(node);
            return true;
        }
        void refreshShape(pugi::xml_node node) const {
            // Holds the rows refreshed in this shape, so that the texts below are changed for
            // those alone; a fld of another formula keeps the text it has.
            std::map<int, size_t> values;  // by the field's row
            for (auto row : section(node, "Field").children("Row")) {
                for (auto cell : row.children("Cell")) {
                    if (std::strcmp(cell.attribute("N").value(), "Value") != 0) continue;
                    // Only the plain fields: what a formula built on them shows is not known here.
                    const char* formula = cell.attribute("F").value();
                    const bool isPage = std::strcmp(formula, "PAGENUMBER()") == 0;
                    if (!isPage && std::strcmp(formula, "PAGECOUNT()") != 0) continue;
                    const size_t value = isPage ? numbers.page : numbers.pages;
                    cell.attribute("V").set_value(std::to_string(value).c_str());
                    // A row without an IX is filed under -1, the same default the fld lookup uses.
                    values[row.attribute("IX").as_int(-1)] = value;
                }
            }
            for (auto field : node.child("Text").children("fld")) {
                const auto value = values.find(field.attribute("IX").as_int(-1));
                if (value != values.end()) field.text().set(std::to_string(value->second).c_str());
            }
        }
    };
    Walker walker(numbers);
    // traverse visits what lies below the node but not the node itself, so the outermost shape is
    // refreshed separately.
    walker.refreshShape(shape);
    shape.traverse(walker);
}

// The children are appended in a fixed order: cells, the Character, Paragraph and Geometry
// sections, Field and Text from addText, and Shapes last. Moving a step changes the element order
// in the part.
void addLook(pugi::xml_node shape, const ShapeLook& look, const PageNumbers& numbers, ShapeIds& ids, bool keepIds) {
    // Only a shape with geometry draws lines: a pasted block's texts, most
    // of a page, carry no weight.
    if (!look.geometry.empty()) addCell(shape, "LineWeight", look.lineWeight, "MM");
    if (look.text) {
        for (const char* margin : {"LeftMargin", "RightMargin", "TopMargin", "BottomMargin"})
            addCell(shape, margin, kTextMargin, "MM");
        addCell(shape, "VerticalAlign", 1);
        auto character = shape.append_child("Section");
        character.append_attribute("N") = "Character";
        auto row = character.append_child("Row");
        row.append_attribute("IX") = 0;
        // By its name, which readers take as it is, not by a place in the
        // document's table of faces.
        if (!look.text->font.empty()) {
            auto font = row.append_child("Cell");
            font.append_attribute("N") = "Font";
            font.append_attribute("V") = look.text->font.c_str();
        }
        addCell(row, "Size", look.text->size, "PT");
        auto paragraph = shape.append_child("Section");
        paragraph.append_attribute("N") = "Paragraph";
        row = paragraph.append_child("Row");
        row.append_attribute("IX") = 0;
        // The enum's own number goes into the file and readLook casts it back, so the values of
        // TextAlign are part of the format and must not be renumbered.
        addCell(row, "HorzAlign", static_cast<int>(look.text->align));
    }
    int index = 0;
    for (const auto& geometry : look.geometry) addGeometry(shape, geometry, index++);
    if (look.text) addText(shape, *look.text, numbers);
    if (look.subShapes.empty()) return;
    auto children = shape.append_child("Shapes");
    for (const auto& sub : look.subShapes) {
        auto child = children.append_child("Shape");
        // A sub-shape with no ID of its own (0) takes a new one even when IDs are kept. For those
        // not to collide, `ids` must already be past the kept ones, which is what
        // ShapeIds::reserve is for.
        child.append_attribute("ID") = keepIds && sub.id > 0 ? sub.id : ids.take();
        // A shape is what a Shape element is unless it says otherwise.
        if (!sub.look.subShapes.empty()) child.append_attribute("Type") = "Group";
        // Placement comes before the look, because addLook goes on to append sections and cells
        // belong ahead of them.
        addPlacement(child, sub.placement);
        // `ids` is passed by reference through all levels, so numbers handed out deep in one group
        // are not handed out again in the next.
        addLook(child, sub.look, numbers, ids, keepIds);
    }
}

// The first cell of that name decides: when its V is unusable the fallback is returned, without
// trying a later cell.
double cellValue(pugi::xml_node parent, const char* name, double fallback) {
    for (auto cell : parent.children("Cell")) {
        if (std::strcmp(cell.attribute("N").value(), name) != 0) continue;
        const char* text = cell.attribute("V").value();
        double value = 0;
        // from_chars ignores the locale and stops at the first character that does not fit, so
        // "1.5in" reads as 1.5. An empty V, a leading blank or "+", and an overflow such as
        // "1e999" give the fallback.
        const auto [end, error] = std::from_chars(text, text + std::strlen(text), value);
        if (error != std::errc() || end == text || !std::isfinite(value)) return fallback;
        return value;
    }
    return fallback;
}

// Each cell falls back separately, so an instance that states just PinX and PinY takes its size,
// local pin and angle from `inherited`.
visio::Placement readPlacement(pugi::xml_node shape, const visio::Placement& inherited) {
    visio::Placement place;
    place.pinX = cellValue(shape, "PinX", inherited.pinX);
    place.pinY = cellValue(shape, "PinY", inherited.pinY);
    place.width = cellValue(shape, "Width", inherited.width);
    place.height = cellValue(shape, "Height", inherited.height);
    place.locPinX = cellValue(shape, "LocPinX", inherited.locPinX);
    place.locPinY = cellValue(shape, "LocPinY", inherited.locPinY);
    place.angle = cellValue(shape, "Angle", inherited.angle);
    return place;
}

std::string readText(pugi::xml_node shape) {
    std::string text;
    // Text and CDATA are joined in document order. Other elements, such as the cp and pp marks of
    // formatting runs, add nothing.
    for (auto node : shape.child("Text").children()) {
        if (node.type() == pugi::node_pcdata || node.type() == pugi::node_cdata) {
            text += node.value();
        } else if (std::strcmp(node.name(), "fld") == 0) {
            const std::string formula = fieldFormula(shape, node.attribute("IX").as_int(-1));
            // The name may stand anywhere in the formula, so a longer expression around PAGENUMBER
            // also becomes the plain page field; refreshPageFields, in contrast, wants the exact
            // formula. A formula of none of these kinds leaves the text stored in the fld.
            if (formula.find("PAGENUMBER") != std::string::npos) text += visio::kPageField;
            else if (formula.find("PAGECOUNT") != std::string::npos) text += visio::kPageCountField;
            else if (const auto row = dataRowOfFormula(formula)) text += visio::dataField(*row);
            else text += node.text().get();
        }
    }
    return text;
}

// `depth` falls by one per level and bounds the recursion, so that nesting in a file cannot
// exhaust the stack. At 1 the shape's sub-shapes are read but not theirs; at 0 it is read without
// any.
ShapeLook readLook(pugi::xml_node shape, int depth) {
    ShapeLook look;
    look.lineWeight = cellValue(shape, "LineWeight", look.lineWeight);
    for (auto node : shape.children("Section")) {
        if (std::strcmp(node.attribute("N").value(), "Geometry") != 0) continue;
        visio::GeometrySection geometry;
        geometry.noFill = cellValue(node, "NoFill", 0) != 0;
        geometry.noLine = cellValue(node, "NoLine", 0) != 0;
        // A hidden section is dropped whole. Later ones move up, since addLook numbers sections by
        // their place in the list.
        if (cellValue(node, "NoShow", 0) != 0) continue;
        for (auto row : node.children("Row")) {
            if (row.attribute("Del").as_bool()) continue;
            // Rows are taken in document order and their IX is not looked at; a cell that is
            // absent counts as 0.
            geometry.rows.push_back({row.attribute("T").value(), rowCell(row, "X"), rowCell(row, "Y"),
                                     rowCell(row, "A"), rowCell(row, "B"), rowCell(row, "C"), rowCell(row, "D")});
        }
        look.geometry.push_back(std::move(geometry));
    }
    // An empty Text element still gives the look a text, while a missing one leaves it unset, and
    // addLook then writes no margins, Character or Paragraph.
    if (shape.child("Text")) {
        ShapeText text;
        text.text = readText(shape);
        // One size and font stand for the whole text: those of the first row, even where the file
        // has several runs.
        if (auto row = section(shape, "Character").child("Row")) {
            text.size = cellValue(row, "Size", text.size);
            text.font = fontName(row);
        }
        // Clamped before the cast, so that the enum gets a number from 0 to 2: 3 becomes 2, and a
        // row without the cell counts as 1.
        if (auto row = section(shape, "Paragraph").child("Row"))
            text.align = static_cast<visio::TextAlign>(std::clamp(static_cast<int>(cellValue(row, "HorzAlign", 1)), 0, 2));
        look.text = std::move(text);
    }
    if (depth <= 0) return look;
    for (auto child : shape.child("Shapes").children("Shape")) {
        visio::SubShape sub;
        // A missing ID reads as 0, which addLook takes as having none.
        sub.id = child.attribute("ID").as_int();
        // Nothing is inherited here: a cell the sub-shape lacks takes the default of an empty
        // Placement.
        sub.placement = readPlacement(child, {});
        sub.look = readLook(child, depth - 1);
        look.subShapes.push_back(std::move(sub));
    }
    return look;
}

}  // namespace cabledraw::sim::vsdx
