#include "sim/excel/engine/ixion_engine.h"

#include <exception>
#include <unordered_map>
#include <unordered_set>

#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>

#include "sim/excel/array_expansion.h"
#include "sim/excel/conditional_sums.h"
#include "sim/excel/engine/ixion_values.h"
#include "sim/excel/formula_references.h"
#include "sim/excel/sheet.h"

namespace cabledraw::sim::excel::engine {

namespace {

// Excel's own limits on a formula: longer or deeper ones it never holds.
constexpr size_t kMaxFormulaLength = 8192;
constexpr int kMaxNesting = 64;
// A formula summed cell by cell grows with its ranges.
constexpr size_t kMaxExpandedLength = 1 << 20;
// What a formula the engine refuses shows, as Excel shows one it does not
// understand.
constexpr const char* kRefusedShown = "#NAME?";

bool withinLimits(std::string_view text) {
    if (text.size() > kMaxFormulaLength) return false;
    int depth = 0;
    char quote = 0;
    for (const char c : text) {
        if (quote) {
            if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
            quote = c;
        } else if (c == '(' && ++depth > kMaxNesting) {
            return false;
        } else if (c == ')') {
            --depth;
        }
    }
    return true;
}

ixion::abs_address_t addressOf(size_t sheet, Cell cell) {
    return ixion::abs_address_t(static_cast<ixion::sheet_t>(sheet), cell.row - 1, cell.col - 1);
}

bool isFormula(const std::string& text) { return text.size() > 1 && text.front() == '='; }

class Calculation {
public:
    explicit Calculation(const Workbook& workbook)
        : workbook_(workbook), model_({kSheetRows, kSheetColumns}),
          resolver_(ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &model_)) {
        for (const auto& sheet : workbook.sheets) model_.append_sheet(sheet->name);
    }

    std::vector<FormulaEngine::Result> run() {
        for (size_t s = 0; s < workbook_.sheets.size(); ++s) load(s, *workbook_.sheets[s]);
        for (const auto& address : registered_) ixion::register_formula_cell(model_, address);
        const auto order = ixion::query_and_sort_dirty_cells(model_, modified_, &dirty_);
        std::vector<FormulaEngine::Result> results;
        results.reserve(order.size());
        for (const ixion::abs_range_t& range : order) results.push_back(calculate(range.first));
        return results;
    }

private:
    void load(size_t s, const Sheet& sheet) {
        for (const Block& block : sheet.changedBlocks) {
            const ixion::abs_address_t first = addressOf(s, block.topLeft());
            modified_.insert(ixion::abs_range_t(first, block.rowCount(), block.columnCount()));
        }
        for (const auto& [cell, text] : sheet.cells) {
            if (isFormula(text))
                setFormula(s, sheet, cell, text, false);
            else
                setConstant(model_, addressOf(s, cell), text);
        }
        for (const auto& [cell, text] : sheet.arrays)
            if (isFormula(text)) setFormula(s, sheet, cell, text, true);
    }

    // Known values stand as the formulas' results: only what lacks one, or
    // what a change reached, is calculated.
    void setFormula(size_t s, const Sheet& sheet, Cell cell, const std::string& text, bool array) {
        const ixion::abs_address_t at = addressOf(s, cell);
        const auto known = sheet.values.find(cell);
        const bool hasValue = known != sheet.values.end();
        if (!hasValue) dirty_.insert(ixion::abs_range_t(at));
        ixion::formula_tokens_t tokens;
        if (withinLimits(text)) {
            std::string a1 = conditionalSumsAsIfs(formulaInA1(text, cell).substr(1), kMaxExpandedLength);
            if (array)
                if (auto summed = sumOverCells(a1, kMaxExpandedLength)) a1 = std::move(*summed);
            try {
                tokens = ixion::parse_formula_string(model_, at, *resolver_, a1);
            } catch (const std::exception&) {
                tokens.clear();
            }
        }
        if (tokens.empty()) {
            refused_.insert(at);
            tokens = ixion::create_formula_error_tokens(model_, "", kRefusedShown);
        }
        auto store = ixion::formula_tokens_store::create();
        store->get() = std::move(tokens);
        if (hasValue)
            model_.set_formula_cell(at, store, resultOf(known->second));
        else
            model_.set_formula_cell(at, store);
        registered_.push_back(at);
        positions_[at] = {s, cell};
    }

    FormulaEngine::Result calculate(const ixion::abs_address_t& at) {
        const auto [s, cell] = positions_.at(at);
        FormulaEngine::Result result{s, cell, kRefusedShown, true};
        try {
            ixion::calculate_sorted_cells(model_, {ixion::abs_range_t(at)}, 0);
            if (refused_.contains(at)) return result;
            if (auto shown = shownOf(model_.get_formula_result(at), model_)) {
                result.shown = std::move(*shown);
                result.refused = false;
            }
        } catch (const std::exception&) {
            // A function the engine does not have: its dependents read the
            // error it leaves.
            auto store = ixion::formula_tokens_store::create();
            store->get() = ixion::create_formula_error_tokens(model_, "", kRefusedShown);
            model_.set_formula_cell(at, store);
            try {
                ixion::calculate_sorted_cells(model_, {ixion::abs_range_t(at)}, 0);
            } catch (const std::exception&) {
            }
        }
        return result;
    }

    const Workbook& workbook_;
    ixion::model_context model_;
    std::unique_ptr<ixion::formula_name_resolver> resolver_;
    ixion::abs_range_set_t modified_;
    ixion::abs_range_set_t dirty_;
    std::vector<ixion::abs_address_t> registered_;
    std::unordered_map<ixion::abs_address_t, std::pair<size_t, Cell>, ixion::abs_address_t::hash> positions_;
    std::unordered_set<ixion::abs_address_t, ixion::abs_address_t::hash> refused_;
};

class IxionEngine final : public FormulaEngine {
public:
    std::vector<Result> calculate(const Workbook& workbook) override { return Calculation(workbook).run(); }
};

}  // namespace

std::shared_ptr<FormulaEngine> makeIxionEngine() { return std::make_shared<IxionEngine>(); }

}  // namespace cabledraw::sim::excel::engine
