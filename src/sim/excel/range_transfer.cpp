// Contents that leave a range: Copy to the clipboard and AutoFill over a
// destination.
#include "sim/excel/formula_engine.h"
#include "sim/excel/formula_references.h"
#include "sim/excel/range_object.h"

namespace cabledraw::sim::excel {

using automation::Variant;

namespace {

constexpr long long kMaxCellsPerCopy = 4'000'000;

constexpr int kFillDefault = 0;  // xlFillDefault
constexpr int kFillCopy = 1;     // xlFillCopy

// The remainder in 0..divisor-1, for cells above or left of the source.
long long wrap(long long value, long long divisor) { return ((value % divisor) + divisor) % divisor; }

}  // namespace

// The link names the block without "$"; merged blocks are given relative
// to its top-left cell.
Variant RangeObject::copy(const Call&) {
    if (block_.cellCount() > kMaxCellsPerCopy) outOfMemory();
    CopiedBlock copied;
    const auto workbook = context_->workbookOf(*sheet_);
    if (workbook) updateValues(*workbook);
    copied.workbook = workbook ? workbook->name : std::string();
    copied.sheet = sheet_->name;
    copied.range = blockAddress(block_);
    if (workbook) copied.font = workbook->defaultFont;
    for (int col = block_.left; col <= block_.right; ++col) copied.columnWidths.push_back(sheet_->columnWidth(col));
    copied.rowHeights = sheet_->rowHeightsOf(block_.top, block_.bottom);
    for (int row = block_.top; row <= block_.bottom; ++row)
        copied.texts.push_back(sheet_->shownRow(row, block_.left, block_.right));
    for (const Block& merged : sheet_->mergedWithin(block_)) {
        const Block relative{merged.top - block_.top + 1, merged.left - block_.left + 1,
                             merged.bottom - block_.top + 1, merged.right - block_.left + 1};
        copied.merged.push_back(blockAddress(relative));
    }
    context_->clipboard->set(std::move(copied));
    return {};
}

// The destination must hold this range and reach beyond it in one
// direction; the source pattern repeats over it, each formula moved to
// its new cell as a fill moves it.
Variant RangeObject::autoFill(const Call& call) {
    if (!call.given(0)) paramNotOptional(call.member);
    const auto destination = rangeArgument(call.args[0]);
    if (!destination) typeMismatch(call.member);
    const int type = call.integerOr(1, kFillDefault);
    const Block& source = block_;
    const Block target = destination->block;
    const bool down = target.left == source.left && target.right == source.right &&
                      (target.top == source.top || target.bottom == source.bottom);
    const bool across = target.top == source.top && target.bottom == source.bottom &&
                        (target.left == source.left || target.right == source.right);
    if (destination->sheet != sheet_ || (type != kFillDefault && type != kFillCopy) || target == source ||
        !target.contains(source) || !(down || across))
        methodOfClassFailed("AutoFill", "Range");
    if (target.cellCount() > kMaxCellsPerCopy) outOfMemory();

    struct SourceCell {
        std::string text;
        bool array = false;
        bool stays = false;  // the same text in every cell: a summary's R1C1 formula
    };
    std::vector<SourceCell> pattern;
    for (int row = source.top; row <= source.bottom; ++row)
        for (int col = source.left; col <= source.right; ++col) {
            std::string text = sheet_->formula({row, col});
            const bool stays = staysWhenMoved(text);
            pattern.push_back({std::move(text), sheet_->holdsArray({row, col}), stays});
        }

    for (int row = target.top; row <= target.bottom; ++row) {
        for (int col = target.left; col <= target.right; ++col) {
            if (source.contains(Cell{row, col})) continue;
            const long long r = wrap(row - source.top, source.rowCount());
            const long long c = wrap(col - source.left, source.columnCount());
            const SourceCell& from = pattern[static_cast<size_t>(r * source.columnCount() + c)];
            std::string text =
                from.stays ? from.text : formulaMovedBy(from.text, row - (source.top + r), col - (source.left + c));
            if (from.array)
                sheet_->setArrayFormula({row, col}, std::move(text));
            else
                sheet_->setFormula({row, col}, std::move(text));
        }
    }
    return {};
}

}  // namespace cabledraw::sim::excel
