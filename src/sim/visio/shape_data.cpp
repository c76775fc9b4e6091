#include "sim/visio/shape_data.h"

#include "sim/visio/names.h"

namespace cabledraw::sim::visio {

namespace {

constexpr std::string_view kPropPrefix = "Prop.";
constexpr std::string_view kValueSuffix = ".Value";
constexpr size_t kLongestRowName = 31;

bool startsWithIgnoringCase(std::string_view text, std::string_view start) {
    return text.size() >= start.size() && sameName(text.substr(0, start.size()), start);
}

}  // namespace

std::optional<size_t> findDatum(const ShapeData& data, std::string_view name) {
    for (size_t i = 0; i < data.size(); ++i)
        if (sameName(data[i].name, name)) return i;
    return std::nullopt;
}

bool isDataRowName(std::string_view name) {
    if (name.empty() || name.size() > kLongestRowName || (name[0] >= '0' && name[0] <= '9')) return false;
    for (const char c : name)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_')) return false;
    return true;
}

std::optional<std::string> dataRowOfCell(std::string_view cellName) {
    if (!startsWithIgnoringCase(cellName, kPropPrefix)) return std::nullopt;
    std::string_view row = cellName.substr(kPropPrefix.size());
    if (row.size() > kValueSuffix.size() &&
        sameName(row.substr(row.size() - kValueSuffix.size()), kValueSuffix))
        row.remove_suffix(kValueSuffix.size());
    if (!isDataRowName(row)) return std::nullopt;
    return std::string(row);
}

std::optional<std::string> textOfFormula(std::string_view formula) {
    if (formula.size() < 2 || formula.front() != '"' || formula.back() != '"') return std::nullopt;
    std::string text;
    for (size_t i = 1; i + 1 < formula.size(); ++i) {
        if (formula[i] == '"') {
            if (i + 2 >= formula.size() || formula[i + 1] != '"') return std::nullopt;
            ++i;
        }
        text += formula[i];
    }
    return text;
}

std::string dataField(std::string_view name) { return "{Prop." + std::string(name) + "}"; }

}  // namespace cabledraw::sim::visio
