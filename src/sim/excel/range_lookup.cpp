#include "sim/excel/range_lookup.h"

#include "sim/excel/excel_objects.h"

namespace cabledraw::sim::excel {

namespace {

using automation::Variant;

bool onSheet(long long row, long long col) { return row >= 1 && row <= kSheetRows && col >= 1 && col <= kSheetColumns; }

Block corner(const Variant& value, const Sheet& sheet, const Block& origin, std::string_view owner) {
    if (value.type() == Variant::Type::Text) {
        const auto block = parseBlock(value.asText());
        if (!block || !onSheet(block->bottom + origin.top - 1LL, block->right + origin.left - 1LL))
            noSuchAddress("Range", owner, value.asText());
        return moved(*block, origin.top - 1, origin.left - 1);
    }
    if (value.type() == Variant::Type::Object) {
        const auto range = rangeArgument(value);
        if (!range) typeMismatch("Range");
        if (range->sheet.get() != &sheet) methodOfObjectFailed("Range", owner);
        return range->block;
    }
    typeMismatch("Range");
}

// Columns("B:D") or Rows("3:5"), relative to the origin.
Block lines(const Call& call, const Block& origin, bool columns) {
    const char* member = columns ? "Columns" : "Rows";
    if (!call.given(0)) return origin;
    long long first = 0;
    long long last = 0;
    if (call.args[0].type() == Variant::Type::Text) {
        const std::string& text = call.args[0].asText();
        const auto block = parseBlock(text.find(':') == std::string::npos ? text + ":" + text : text);
        const bool wholeLines = block && (columns ? block->top == 1 && block->bottom == kSheetRows
                                                  : block->left == 1 && block->right == kSheetColumns);
        if (!wholeLines) typeMismatch(member);
        first = columns ? block->left : block->top;
        last = columns ? block->right : block->bottom;
    } else {
        first = last = call.integer(0);
        if (first < 1 && columns) offSheet(std::nullopt, origin.left + first - 1);
        if (first < 1) offSheet(origin.top + first - 1, std::nullopt);
    }
    Block block = origin;
    if (columns) {
        if (!onSheet(origin.top, origin.left + last - 1)) offSheet(std::nullopt, origin.left + last - 1);
        block.left = static_cast<int>(origin.left + first - 1);
        block.right = static_cast<int>(origin.left + last - 1);
    } else {
        if (!onSheet(origin.top + last - 1, origin.left)) offSheet(origin.top + last - 1, std::nullopt);
        block.top = static_cast<int>(origin.top + first - 1);
        block.bottom = static_cast<int>(origin.top + last - 1);
    }
    return block;
}

}  // namespace

Block moved(const Block& block, long long rows, long long columns) {
    if (!onSheet(block.top + rows, block.left + columns) || !onSheet(block.bottom + rows, block.right + columns))
        objectDefinedError();
    return {static_cast<int>(block.top + rows), static_cast<int>(block.left + columns),
            static_cast<int>(block.bottom + rows), static_cast<int>(block.right + columns)};
}

Block lookUpRange(const Call& call, const Sheet& sheet, const Block& origin, std::string_view owner) {
    if (!call.given(0)) paramNotOptional("Range");
    const Block first = corner(call.args[0], sheet, origin, owner);
    if (!call.given(1)) return first;
    return Block::spanning(first, corner(call.args[1], sheet, origin, owner));
}

Block lookUpCells(const Call& call, const Block& origin) {
    if (!call.given(0) && !call.given(1)) return origin;
    if (!call.given(0)) paramNotOptional("Cells");
    if (!call.given(1)) {  // the n-th cell, row by row
        const long long n = call.integer(0);
        if (n < 1) objectDefinedError();
        const long long row = origin.top + (n - 1) / origin.columnCount();
        const long long col = origin.left + (n - 1) % origin.columnCount();
        if (!onSheet(row, col)) objectDefinedError();
        return Block::of({static_cast<int>(row), static_cast<int>(col)});
    }
    const long long row = origin.top + static_cast<long long>(call.integer(0)) - 1;
    const long long col = origin.left + static_cast<long long>(call.integer(1)) - 1;
    if (!onSheet(row, col)) offSheet(row, col);
    return Block::of({static_cast<int>(row), static_cast<int>(col)});
}

Block lookUpColumns(const Call& call, const Block& origin) { return lines(call, origin, true); }
Block lookUpRows(const Call& call, const Block& origin) { return lines(call, origin, false); }

}  // namespace cabledraw::sim::excel
