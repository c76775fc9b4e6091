/*
 * Turns a ShownBlock into JSON and back. On reading, a missing key or wrong type makes the JSON
 * library throw, and blockFromJson rethrows that as OfficeStateError; fontFromJson relies on this
 * and throws by itself only for values out of range.
 */
#include "sim/json/pasted_block_json.h"

#include <cmath>
#include <string>

#include "sim/office_state_error.h"

namespace cabledraw::sim::json {

namespace {

SheetFont fontFromJson(const nlohmann::json& json) {
    SheetFont font;
    json.at("name").get_to(font.name);
    json.at("size").get_to(font.points);
    if (font.name.empty()) throw OfficeStateError("visio.json: a pasted block's font has no name");
    // A NaN is neither below nor above a bound and would pass both comparisons, hence the separate
    // isfinite test.
    if (!std::isfinite(font.points) || font.points < kSmallestFontPoints || font.points > kLargestFontPoints)
        throw OfficeStateError("visio.json: a pasted block's font size " + std::to_string(font.points) +
                               " is not from 1 to 409 points");
    return font;
}

}  // namespace

nlohmann::json blockToJson(const ShownBlock& block) {
    return {{"columnWidths", block.columnWidths},
            {"rowHeights", block.rowHeights},
            {"texts", block.texts},
            {"merged", block.merged},
            {"font", {{"name", block.font.name}, {"size", block.font.points}}}};
}

ShownBlock blockFromJson(const nlohmann::json& json) {
    try {
        ShownBlock block;
        json.at("columnWidths").get_to(block.columnWidths);
        json.at("rowHeights").get_to(block.rowHeights);
        // Widths and heights are required; the keys from here on may be absent, which leaves the
        // value a new ShownBlock starts with.
        if (json.contains("texts")) json.at("texts").get_to(block.texts);
        if (json.contains("merged")) json.at("merged").get_to(block.merged);
        if (json.contains("font")) block.font = fontFromJson(json.at("font"));
        return block;
    } catch (const nlohmann::json::exception& e) {
        throw OfficeStateError(std::string("visio.json: a pasted block is not valid: ") + e.what());
    }
}

}  // namespace cabledraw::sim::json
