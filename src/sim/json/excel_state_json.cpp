/*
 * Turns excel.json into an ExcelState and back. Reading goes from state to workbook to sheet, each
 * level taking its known keys out of an ObjectReader and keeping the rest, which writing later
 * uses as the base for the known keys. A key must therefore be taken before the rest is kept. The
 * first invalid value throws OfficeStateError with the path to it, so no partly read state gets
 * out.
 */
#include "sim/json/excel_state_json.h"

#include <climits>
#include <cmath>
#include <set>

#include "sim/json/kept_json.h"
#include "sim/office_state_error.h"
#include "sim/text_case.h"

namespace cabledraw::sim::json {

namespace {

using nlohmann::json;
using excel::Block;
using excel::Cell;
using excel::DocumentProperties;
using excel::ExcelState;
using excel::MergedBlocks;
using excel::Sheet;
using excel::Workbook;
using excel::blockAddress;
using excel::cellAddress;
using excel::columnLetters;
using excel::columnNumber;
using excel::kLongestPropertyName;
using excel::kMaxColumnWidth;
using excel::kMaxRowHeight;
using excel::parseBlock;
using excel::parseCell;

// The object the known keys are written into beside the unknown ones.
json withUnknownKeys(const std::shared_ptr<const KeptEntry>& unknownKeys) {
    const json* keys = kept(unknownKeys);
    return keys ? *keys : json::object();
}

// The path leads to the value at fault: a first sheet without a name gives "excel.json:
// workbook.sheets[0].name: missing".
[[noreturn]] void invalid(const std::string& where, const std::string& problem) {
    throw OfficeStateError("excel.json: " + (where.empty() ? "" : where + ": ") + problem);
}

// Takes the known keys out of `object` one by one; what stays is unknown.
class ObjectReader {
public:
    // Takes `object` over: a state's sheets are read without a copy.
    ObjectReader(json object, std::string where) : rest_(std::move(object)), where_(std::move(where)) {
        if (!rest_.is_object()) invalid(where_, "must be an object");
    }

    std::string path(const std::string& key) const { return where_.empty() ? key : where_ + "." + key; }

    // The value of `key`, or nothing when absent (null counts as absent).
    std::optional<json> take(const std::string& key) {
        auto it = rest_.find(key);
        if (it == rest_.end()) return std::nullopt;
        json value = std::move(*it);
        rest_.erase(it);
        if (value.is_null()) return std::nullopt;
        return value;
    }

    // No fallback means the key is required, and then null fails as "missing" just as an absent
    // key does.
    std::string text(const std::string& key, std::optional<std::string> fallback) {
        auto value = take(key);
        if (!value) {
            if (!fallback) invalid(path(key), "missing");
            return *fallback;
        }
        if (!value->is_string()) invalid(path(key), "must be a text");
        return value->get<std::string>();
    }

    // The limit applies to values from the file; the fallback is returned unchecked.
    double number(const std::string& key, double fallback, double limit) {
        auto value = take(key);
        if (!value) return fallback;
        return checkedSize(*value, path(key), limit);
    }

    // Empties the reader, so it can be called only on one given up with std::move, after the last
    // take.
    json unknown() && { return std::move(rest_); }

    static double checkedSize(const json& value, const std::string& where, double limit) {
        if (!value.is_number()) invalid(where, "must be a number");
        const double size = value.get<double>();
        // Both ends are allowed. The test for a finite number is needed because NaN compares false
        // with everything and would pass the other two.
        if (!std::isfinite(size) || size < 0 || size > limit)
            invalid(where, "must lie between 0 and " + std::to_string(static_cast<int>(limit)));
        return size;
    }

private:
    json rest_;
    std::string where_;
};

// An address with "$" is refused here apart from parsing, so keys have to be plain, such as "B7".
Cell cellKey(const std::string& key, const std::string& where) {
    const auto cell = parseCell(key);
    if (!cell || key.find('$') != std::string::npos) invalid(where, "\"" + key + "\" is not a cell address");
    return *cell;
}

Sheet::CellTexts readTexts(std::optional<json> value, const std::string& where) {
    Sheet::CellTexts texts;
    if (!value) return texts;
    if (!value->is_object()) invalid(where, "must be an object");
    // Each entry leaves the state as it is read: the cells are never in
    // memory twice.
    for (auto it = value->begin(); it != value->end(); it = value->erase(it)) {
        const Cell cell = cellKey(it.key(), where);
        if (!it->is_string()) invalid(where + "." + it.key(), "must be a text");
        // Keys of a JSON object are already distinct, so a clash here means two spellings of one
        // cell. The map keeps the first, and emplace reports the second.
        if (!texts.emplace(cell, std::move(it->get_ref<std::string&>())).second)
            invalid(where, "cell " + cellAddress(cell) + " is given twice");
    }
    return texts;
}

template <class KeyOf>
std::map<int, double> readSizes(std::optional<json> value, const std::string& where, double limit, KeyOf keyOf) {
    std::map<int, double> sizes;
    if (!value) return sizes;
    if (!value->is_object()) invalid(where, "must be an object");
    for (const auto& [key, size] : value->items()) {
        const auto index = keyOf(key);
        if (!index) invalid(where, "\"" + key + "\" is not a valid key");
        if (!sizes.emplace(*index, ObjectReader::checkedSize(size, where + "." + key, limit)).second)
            invalid(where, "\"" + key + "\" is given twice");
    }
    return sizes;
}

// Borrows the cell parser by putting a column letter in front: "12" becomes "A12" and gives row
// 12. Keys the parser refuses give nothing.
std::optional<int> rowKey(const std::string& key) {
    const auto cell = parseCell("A" + key);
    if (!cell) return std::nullopt;
    return cell->row;
}

MergedBlocks readMerged(std::optional<json> value, const std::string& where) {
    MergedBlocks merged;
    if (!value) return merged;
    if (!value->is_array()) invalid(where, "must be a list");
    for (const auto& item : *value) {
        // An item that is not a text becomes an empty result too, so it meets the same error as a
        // text that is no address.
        const auto block = item.is_string() ? parseBlock(item.get<std::string>()) : std::nullopt;
        if (!block) invalid(where, item.dump() + " is not a block address");
        // The body throws, so the loop ends at the first overlap found. Each block is compared
        // with those before it, and is added only afterwards, or it would overlap itself.
        for (const Block& other : merged.overlapping(*block))
            invalid(where, item.dump() + " overlaps " + blockAddress(other));
        merged.add(*block);
    }
    return merged;
}

// Fills a new sheet key by key. Only the name is required; the rest falls back to a default size,
// an empty collection or cell A1.
std::shared_ptr<Sheet> readSheet(json value, const std::string& where) {
    ObjectReader reader(std::move(value), where);
    auto sheet = std::make_shared<Sheet>();
    sheet->name = reader.text("name", std::nullopt);
    if (sheet->name.empty()) invalid(reader.path("name"), "must not be empty");
    sheet->defaultColumnWidth = reader.number("defaultColumnWidth", 8.43, kMaxColumnWidth);
    sheet->defaultRowHeight = reader.number("defaultRowHeight", 15, kMaxRowHeight);
    sheet->columnWidths = readSizes(reader.take("columnWidths"), reader.path("columnWidths"), kMaxColumnWidth,
                                    [](const std::string& key) { return columnNumber(key); });
    sheet->rowHeights = readSizes(reader.take("rowHeights"), reader.path("rowHeights"), kMaxRowHeight, rowKey);
    sheet->cells = readTexts(reader.take("cells"), reader.path("cells"));
    sheet->arrays = readTexts(reader.take("arrays"), reader.path("arrays"));
    // A cell's text is in cells or in arrays, not both, so both must be read before this check.
    for (const auto& [cell, text] : sheet->arrays)
        if (sheet->cells.contains(cell))
            invalid(reader.path("arrays"), cellAddress(cell) + " is in cells as well");
    sheet->values = readTexts(reader.take("values"), reader.path("values"));
    sheet->merged = readMerged(reader.take("merged"), reader.path("merged"));

    const std::string selection = reader.text("selection", "A1");
    const auto block = parseBlock(selection);
    if (!block) invalid(reader.path("selection"), "\"" + selection + "\" is not a block address");
    sheet->selection = *block;
    // Without an active cell the selection's top left cell is used: for "B2:D5" that is B2. The
    // selection must be parsed first for this.
    const std::string active = reader.text("activeCell", cellAddress(block->topLeft()));
    const auto cell = parseCell(active);
    if (!cell) invalid(reader.path("activeCell"), "\"" + active + "\" is not a cell address");
    sheet->activeCell = *cell;
    // Comes last: a key taken after this would be found absent, and its value would already be
    // among the kept ones.
    sheet->unknownKeys = keep(std::move(reader).unknown());
    return sheet;
}

// {"Обозначение": "ВЛМ-0421-ЭМ.КЖ", "Листов": 12, "Утверждён": false}: a
// text, a number or a yes/no under each name.
DocumentProperties readProperties(const json& object, const std::string& where) {
    if (!object.is_object()) invalid(where, "must be an object of names and values");
    DocumentProperties properties;
    std::set<std::string> names;
    for (const auto& [name, value] : object.items()) {
        const std::string at = where + "." + name;
        // The length is counted in bytes, not letters: in UTF-8 "Листов" has 6 letters but takes
        // 12 bytes.
        if (name.empty() || name.size() > kLongestPropertyName)
            invalid(at, "a property's name must be 1 to " + std::to_string(kLongestPropertyName) + " bytes");
        // Names are compared in folded case, so two that differ only in case count as the same,
        // while the property keeps its spelling.
        if (!names.insert(foldCase(name)).second) invalid(at, "the name is given twice");
        automation::Variant held;
        if (value.is_string()) held = value.get<std::string>();
        else if (value.is_boolean()) held = value.get<bool>();
        else if (value.is_number_integer() && value.get<double>() >= INT32_MIN && value.get<double>() <= INT32_MAX)
            held = static_cast<std::int32_t>(value.get<std::int64_t>());
        else if (value.is_number()) held = value.get<double>();
        else invalid(at, "must be a text, a number or true or false");
        properties.push_back({name, std::move(held)});
    }
    return properties;
}

// The reverse of readProperties: the stored type picks the JSON type, so a yes/no is not written
// as a number or a text. Types without a case of their own are written as text.
json writeProperties(const DocumentProperties& properties) {
    json object = json::object();
    for (const auto& [name, value] : properties) {
        switch (value.type()) {
            case automation::Variant::Type::Bool: object[name] = value.asBool(); break;
            case automation::Variant::Type::Int32: object[name] = value.asInt32(); break;
            case automation::Variant::Type::Real: object[name] = value.toReal(); break;
            default: object[name] = value.asText(); break;
        }
    }
    return object;
}

// Needs a name and at least one sheet. The sheets are read before the active one is looked up, as
// the lookup searches the list just filled.
std::shared_ptr<Workbook> readWorkbook(json value, const std::string& where) {
    ObjectReader reader(std::move(value), where);
    auto workbook = std::make_shared<Workbook>();
    workbook->name = reader.text("name", std::nullopt);
    const auto sheets = reader.take("sheets");
    if (!sheets || !sheets->is_array() || sheets->empty())
        invalid(reader.path("sheets"), "must be a list of at least one sheet");
    std::set<std::string> names;
    for (size_t i = 0; i < sheets->size(); ++i) {
        auto sheet = readSheet(std::move((*sheets)[i]), reader.path("sheets[" + std::to_string(i) + "]"));
        // Sheet names must differ in more than case. The set holds folded names, while the sheet
        // keeps its own spelling.
        if (!names.insert(foldCase(sheet->name)).second)
            invalid(reader.path("sheets"), "the sheet name \"" + sheet->name + "\" is given twice");
        workbook->sheets.push_back(std::move(sheet));
    }
    // With no active sheet named, the first one is used; front() is valid because an empty list
    // was refused above.
    const std::string active = reader.text("activeSheet", workbook->sheets.front()->name);
    const auto activeSheet = workbook->find(active);
    if (!activeSheet) invalid(reader.path("activeSheet"), "no sheet is named \"" + active + "\"");
    workbook->activate(*activeSheet);
    if (const auto properties = reader.take("customProperties"))
        workbook->customProperties = readProperties(*properties, reader.path("customProperties"));
    workbook->unknownKeys = keep(std::move(reader).unknown());
    return workbook;
}

json writeTexts(const Sheet::CellTexts& texts) {
    json object = json::object();
    for (const auto& [cell, text] : texts) object[cellAddress(cell)] = text;
    return object;
}

template <class KeyOf>
json writeSizes(const std::map<int, double>& sizes, KeyOf keyOf) {
    json object = json::object();
    for (const auto& [index, size] : sizes) object[keyOf(index)] = size;
    return object;
}

// Known keys are set over the kept unknown ones. Default sizes, selection and active cell are
// written even when they equal what reading would assume.
json writeSheet(const Sheet& sheet, WrittenTexts texts) {
    json object = withUnknownKeys(sheet.unknownKeys);
    object["name"] = sheet.name;
    object["defaultColumnWidth"] = sheet.defaultColumnWidth;
    object["defaultRowHeight"] = sheet.defaultRowHeight;
    object["columnWidths"] = writeSizes(sheet.columnWidths, columnLetters);
    object["rowHeights"] = writeSizes(sheet.rowHeights.all(), [](int row) { return std::to_string(row); });
    const bool inline_ = texts == WrittenTexts::Inline;
    // When the texts are not inline, the three keys are still present but hold null, which reading
    // treats as absent; a sheet written that way therefore carries no cell texts by itself.
    object["cells"] = inline_ ? writeTexts(sheet.cells) : json();
    object["arrays"] = inline_ ? writeTexts(sheet.arrays) : json();
    object["values"] = inline_ ? writeTexts(sheet.values) : json();
    json merged = json::array();
    for (const Block& block : sheet.merged.all()) merged.push_back(blockAddress(block));
    object["merged"] = std::move(merged);
    object["selection"] = blockAddress(sheet.selection);
    object["activeCell"] = cellAddress(sheet.activeCell);
    return object;
}

json writeWorkbook(const Workbook& workbook, WrittenTexts texts) {
    json book = withUnknownKeys(workbook.unknownKeys);
    book["name"] = workbook.name;
    // The active sheet is stored by name, not by number; names are distinct within a workbook, so
    // reading finds the same one.
    book["activeSheet"] = workbook.activeSheet()->name;
    json sheets = json::array();
    for (const auto& sheet : workbook.sheets) sheets.push_back(writeSheet(*sheet, texts));
    book["sheets"] = std::move(sheets);
    // Left out when empty, and an absent key reads back as no properties.
    if (!workbook.customProperties.empty()) book["customProperties"] = writeProperties(workbook.customProperties);
    return book;
}

}  // namespace

// Builds the list with the active workbook last. An Excel with nothing open is valid: without
// "workbook" the result has no active one and an empty list.
ExcelState readExcelState(json state) {
    ObjectReader reader(std::move(state), "");
    ExcelState result;
    if (auto workbook = reader.take("workbook")) {
        result.workbook = readWorkbook(std::move(*workbook), "workbook");
        result.workbooks.push_back(result.workbook);
    }
    if (auto others = reader.take("otherWorkbooks")) {
        if (!others->is_array()) invalid("otherWorkbooks", "must be a list of workbooks");
        // Other workbooks need an active one, and the insertion below relies on it, as end() - 1
        // needs a list that is not empty. An empty list passes, since the loop then does not run.
        if (!result.workbook && !others->empty()) invalid("otherWorkbooks", "needs an active \"workbook\"");
        // Starts with the active workbook's name, so the others are checked against it as well as
        // against each other.
        std::set<std::string> names{foldCase(result.workbook ? result.workbook->name : "")};
        for (size_t i = 0; i < others->size(); ++i) {
            const std::string where = "otherWorkbooks[" + std::to_string(i) + "]";
            auto workbook = readWorkbook(std::move((*others)[i]), where);
            if (!names.insert(foldCase(workbook->name)).second)
                invalid(where, "the workbook name \"" + workbook->name + "\" is given twice");
            // Goes in just before the active workbook: with W active and others A and B, the list
            // grows from W to A, W and then A, B, W. The others keep their order in the file.
            result.workbooks.insert(result.workbooks.end() - 1, std::move(workbook));
        }
    }
    result.unknownKeys = keep(std::move(reader).unknown());
    return result;
}

// Writes the active workbook apart from the rest. Its place in the list is not recorded; reading
// the result puts it last.
json writeExcelState(const ExcelState& state, WrittenTexts texts) {
    json object = withUnknownKeys(state.unknownKeys);
    if (!state.workbook) {
        // Null is read back as absent, so this gives a state with no workbook open again.
        object["workbook"] = nullptr;
        return object;
    }
    object["workbook"] = writeWorkbook(*state.workbook, texts);
    json others = json::array();
    for (const auto& workbook : state.workbooks)
        if (workbook != state.workbook) others.push_back(writeWorkbook(*workbook, texts));
    if (!others.empty()) object["otherWorkbooks"] = std::move(others);
    return object;
}

}  // namespace cabledraw::sim::json
