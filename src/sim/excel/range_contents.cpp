// Contents of a range: formula texts in and out, array formulas, clearing
// and merging.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "platform/number_scan.h"
#include "sim/excel/formula_engine.h"
#include "sim/excel/formula_references.h"
#include "sim/excel/range_object.h"

namespace cabledraw::sim::excel {

using automation::Variant;
using automation::VariantArray;

namespace {

// More cells than one call can carry: Excel runs out of memory as well.
constexpr long long kMaxCellsPerCall = 4'000'000;

void checkCarriable(const Block& block) {
    if (block.cellCount() > kMaxCellsPerCall) outOfMemory();
}

// A value written as a formula: texts as they are, numbers as Excel
// writes them.
std::string formulaTextOf(const Call& call, const Variant& value) {
    switch (value.type()) {
        case Variant::Type::Empty:
        case Variant::Type::Null: return {};
        case Variant::Type::Text: return value.asText();
        case Variant::Type::Bool: return value.asBool() ? "TRUE" : "FALSE";
        case Variant::Type::Int16:
        case Variant::Type::Int32:
        case Variant::Type::Real: {
            char buffer[40];
            std::snprintf(buffer, sizeof buffer, "%.15G", value.toReal());
            return buffer;
        }
        default: typeMismatch(call.member);
    }
}

// What a cell shows as Excel's Value gives it: a number, TRUE or FALSE, a
// text, an error value (CVErr: 0x800A0000 and Excel's error number), or
// nothing for an empty cell.
Variant valueOf(const std::string& shown) {
    if (shown.empty()) return {};
    if (shown == "TRUE" || shown == "FALSE") return Variant(shown == "TRUE");
    static const std::pair<const char*, std::int32_t> kErrors[] = {
        {"#NULL!", 2000}, {"#DIV/0!", 2007}, {"#VALUE!", 2015}, {"#REF!", 2023},
        {"#NAME?", 2029}, {"#NUM!", 2036},  {"#N/A", 2042}};
    for (const auto& [name, number] : kErrors)
        if (shown == name) return Variant::error(static_cast<std::int32_t>(0x800A0000u + number));
    if (const auto number = platform::plainNumber(shown)) return Variant(*number);
    return Variant(shown);
}

}  // namespace

// What the cells show, formulas worked out: one cell gives its value, a
// block an array of them, row by row.
Variant RangeObject::value(const Call&) {
    if (const auto workbook = context_->workbookOf(*sheet_)) updateValues(*workbook);
    if (block_.isSingleCell()) return valueOf(sheet_->shownText(block_.topLeft()));
    checkCarriable(block_);
    VariantArray values(block_.rowCount(), block_.columnCount());
    for (int r = 0; r < values.rows; ++r)
        for (int c = 0; c < values.cols; ++c) values.at(r, c) = valueOf(sheet_->shownText({block_.top + r, block_.left + c}));
    return Variant(std::move(values));
}

// The text a cell shows; for a block, the one text all its cells show,
// else Null, as Excel gives it.
Variant RangeObject::text(const Call&) {
    if (const auto workbook = context_->workbookOf(*sheet_)) updateValues(*workbook);
    checkCarriable(block_);
    const std::string first = sheet_->shownText(block_.topLeft());
    for (int row = block_.top; row <= block_.bottom; ++row)
        for (int col = block_.left; col <= block_.right; ++col)
            if (sheet_->shownText({row, col}) != first) return Variant::null();
    return Variant(first);
}

// One cell gives its text; a block gives an array of texts, row by row.
Variant RangeObject::formula(const Call&) {
    if (block_.isSingleCell()) return Variant(sheet_->formula(block_.topLeft()));
    checkCarriable(block_);
    VariantArray texts(block_.rowCount(), block_.columnCount());
    for (int r = 0; r < texts.rows; ++r)
        for (int c = 0; c < texts.cols; ++c)
            texts.at(r, c) = Variant(sheet_->formula({block_.top + r, block_.left + c}));
    return Variant(std::move(texts));
}

// One text goes into every cell, its relative references moved to each
// cell as Excel moves them; an array gives each cell its own text,
// its rows or columns repeated when it has only one, "#N/A" where it is
// too small, as Excel fills a block from an array.
void RangeObject::setFormula(const Call& call, const Variant& value) {
    if (value.type() != Variant::Type::Array) {
        const std::string text = formulaTextOf(call, value);
        if (!isAcceptedFormula(text)) objectDefinedError();
        if (text.empty()) {
            sheet_->clearContents(block_);
            return;
        }
        checkCarriable(block_);
        for (int row = block_.top; row <= block_.bottom; ++row)
            for (int col = block_.left; col <= block_.right; ++col)
                sheet_->setFormula({row, col}, formulaMovedBy(text, row - block_.top, col - block_.left));
        return;
    }
    checkCarriable(block_);
    const VariantArray& texts = value.asArray();
    for (int r = 0; r < block_.rowCount(); ++r) {
        for (int c = 0; c < block_.columnCount(); ++c) {
            const int fromRow = texts.rows == 1 ? 0 : r;
            const int fromCol = texts.cols == 1 ? 0 : c;
            const bool inside = fromRow < texts.rows && fromCol < texts.cols;
            std::string text = inside ? formulaTextOf(call, texts.at(fromRow, fromCol)) : "#N/A";
            if (!isAcceptedFormula(text)) objectDefinedError();
            sheet_->setFormula({block_.top + r, block_.left + c}, std::move(text));
        }
    }
}

Variant RangeObject::formulaArray(const Call& call) {
    if (!block_.isSingleCell()) unableToGet(call.member, "Range");
    return Variant(sheet_->formula(block_.topLeft()));
}

// Only one-cell array formulas are kept; the text is stored as set.
void RangeObject::setFormulaArray(const Call& call, const Variant& value) {
    std::string text = formulaTextOf(call, value);
    if (!block_.isSingleCell() || !isAcceptedFormula(text)) unableToSet(call.member, "Range");
    sheet_->setArrayFormula(block_.topLeft(), std::move(text));
}

// True when every cell of the block holds an array formula, False when
// none does, Null for a mixture.
Variant RangeObject::hasArray(const Call&) {
    long long arrays = 0;
    for (const auto& [cell, text] : sheet_->arrays)
        if (block_.contains(cell)) ++arrays;
    if (arrays == 0) return Variant(false);
    if (arrays == block_.cellCount()) return Variant(true);
    return Variant::null();
}

Variant RangeObject::clearContents(const Call&) {
    sheet_->clearContents(block_);
    return {};
}

// Across merges each row of the block on its own.
// Merging cells that hold more than one value makes Excel ask whether only
// the upper-left one may stay, and wait for the answer; with DisplayAlerts
// off it keeps that one unasked. A call that would wait on a question is
// refused here, so that it cannot pass unseen.
Variant RangeObject::merge(const Call& call) {
    const bool across = call.flagOr(0, false);
    if (context_->displayAlerts) {
        bool drops = !across && sheet_->mergeDropsContents(block_);
        for (int row = block_.top; across && !drops && row <= block_.bottom; ++row)
            drops = sheet_->mergeDropsContents({row, block_.left, row, block_.right});
        if (drops)
            alertWouldWait("Merge", "Merging cells only keeps the upper-left value and discards other values.");
    }
    if (!across) {
        sheet_->merge(block_);
        return {};
    }
    for (int row = block_.top; row <= block_.bottom; ++row) sheet_->merge({row, block_.left, row, block_.right});
    return {};
}

Variant RangeObject::mergeArea(const Call&) {
    const auto area = sheet_->mergeAreaOf(block_.topLeft());
    return subRange(area && block_.isSingleCell() ? *area : block_);
}

// True when the block lies in one merged block, False when it touches
// none, Null when it is partly merged.
Variant RangeObject::mergeCells(const Call&) {
    const auto within = sheet_->mergedWithin(block_);
    if (within.empty()) return Variant(false);
    const auto area = sheet_->mergeAreaOf(block_.topLeft());
    if (area && area->contains(block_)) return Variant(true);
    return Variant::null();
}

}  // namespace cabledraw::sim::excel
