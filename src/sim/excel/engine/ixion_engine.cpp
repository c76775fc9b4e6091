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

using AddressSet = std::unordered_set<ixion::abs_address_t, ixion::abs_address_t::hash>;

// The workbook's sheets in one of the engine's models.
struct Model {
    explicit Model(const Workbook& workbook)
        : context({kSheetRows, kSheetColumns}),
          resolver(ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &context)) {
        for (const auto& sheet : workbook.sheets) context.append_sheet(sheet->name);
    }

    // The formula as the engine can take it; false when it cannot, and the
    // cell then gives an error.
    bool setFormula(const ixion::abs_address_t& at, Cell cell, const std::string& text, bool array) {
        ixion::formula_tokens_t tokens;
        if (withinLimits(text)) {
            std::string a1 = conditionalSumsAsIfs(formulaInA1(text, cell).substr(1), kMaxExpandedLength);
            if (array)
                if (auto summed = sumOverCells(a1, kMaxExpandedLength)) a1 = std::move(*summed);
            try {
                tokens = ixion::parse_formula_string(context, at, *resolver, a1);
            } catch (const std::exception&) {
                tokens.clear();
            }
        }
        const bool taken = !tokens.empty();
        if (!taken) tokens = ixion::create_formula_error_tokens(context, "", kRefusedShown);
        auto store = ixion::formula_tokens_store::create();
        store->get() = std::move(tokens);
        context.set_formula_cell(at, store);
        ixion::register_formula_cell(context, at);
        return taken;
    }

    ixion::model_context context;
    std::unique_ptr<ixion::formula_name_resolver> resolver;
};

// A formula whose inputs the engine has not calculated reads them as
// unavailable: so the formulas to calculate are found in one model of the
// formulas alone, and calculated in a second one where every other formula
// stands as the value it has.
class Calculation {
public:
    explicit Calculation(const Workbook& workbook) : workbook_(workbook) {}

    std::vector<FormulaEngine::Result> run() {
        const AddressSet due = dueFormulas();
        if (due.empty()) return {};
        Model model(workbook_);
        ixion::abs_range_set_t dueRanges;
        for (size_t s = 0; s < workbook_.sheets.size(); ++s) {
            const Sheet& sheet = *workbook_.sheets[s];
            const auto place = [&](Cell cell, const std::string& text, bool array) {
                const ixion::abs_address_t at = addressOf(s, cell);
                if (!isFormula(text)) return setConstant(model.context, at, text);
                if (due.contains(at)) {
                    if (!model.setFormula(at, cell, text, array)) refused_.insert(at);
                    dueRanges.insert(ixion::abs_range_t(at));
                    positions_[at] = {s, cell};
                } else if (auto known = sheet.values.find(cell); known != sheet.values.end()) {
                    setConstant(model.context, at, known->second);
                }
            };
            for (const auto& [cell, text] : sheet.cells) place(cell, text, false);
            for (const auto& [cell, text] : sheet.arrays) place(cell, text, true);
        }
        const auto order = ixion::query_and_sort_dirty_cells(model.context, {}, &dueRanges);
        std::vector<FormulaEngine::Result> results;
        results.reserve(order.size());
        for (const ixion::abs_range_t& range : order) results.push_back(calculate(model, range.first));
        return results;
    }

private:
    // The formulas that lack a value, those a changed block reaches, and
    // those that depend on either.
    AddressSet dueFormulas() const {
        // A workbook of which no formula has a value, as a script writes
        // one, is calculated whole.
        AddressSet all;
        bool anyKnown = false;
        for (size_t s = 0; s < workbook_.sheets.size() && !anyKnown; ++s) {
            const Sheet& sheet = *workbook_.sheets[s];
            for (const auto* texts : {&sheet.cells, &sheet.arrays})
                for (const auto& [cell, text] : *texts)
                    if (isFormula(text)) {
                        anyKnown = anyKnown || sheet.values.contains(cell);
                        all.insert(addressOf(s, cell));
                    }
        }
        if (!anyKnown) return all;

        Model formulas(workbook_);
        ixion::abs_range_set_t modified;
        ixion::abs_range_set_t lacking;
        for (size_t s = 0; s < workbook_.sheets.size(); ++s) {
            const Sheet& sheet = *workbook_.sheets[s];
            for (const Block& block : sheet.changedBlocks)
                modified.insert(ixion::abs_range_t(addressOf(s, block.topLeft()), block.rowCount(), block.columnCount()));
            const auto place = [&](Cell cell, const std::string& text, bool array) {
                if (!isFormula(text)) return;
                const ixion::abs_address_t at = addressOf(s, cell);
                formulas.setFormula(at, cell, text, array);
                if (!sheet.values.contains(cell)) {
                    lacking.insert(ixion::abs_range_t(at));
                    modified.insert(ixion::abs_range_t(at));
                }
            };
            for (const auto& [cell, text] : sheet.cells) place(cell, text, false);
            for (const auto& [cell, text] : sheet.arrays) place(cell, text, true);
        }
        AddressSet due;
        for (const auto& range : ixion::query_and_sort_dirty_cells(formulas.context, modified, &lacking))
            due.insert(range.first);
        return due;
    }

    FormulaEngine::Result calculate(Model& model, const ixion::abs_address_t& at) {
        const auto [s, cell] = positions_.at(at);
        FormulaEngine::Result result{s, cell, kRefusedShown, true};
        try {
            ixion::calculate_sorted_cells(model.context, {ixion::abs_range_t(at)}, 0);
            if (refused_.contains(at)) return result;
            if (auto shown = shownOf(model.context.get_formula_result(at), model.context)) {
                result.shown = std::move(*shown);
                result.refused = false;
            }
        } catch (const std::exception&) {
            // A function the engine does not have: its dependents read the
            // error it leaves.
            auto store = ixion::formula_tokens_store::create();
            store->get() = ixion::create_formula_error_tokens(model.context, "", kRefusedShown);
            model.context.set_formula_cell(at, store);
            try {
                ixion::calculate_sorted_cells(model.context, {ixion::abs_range_t(at)}, 0);
            } catch (const std::exception&) {
            }
        }
        return result;
    }

    const Workbook& workbook_;
    std::unordered_map<ixion::abs_address_t, std::pair<size_t, Cell>, ixion::abs_address_t::hash> positions_;
    AddressSet refused_;
};

class IxionEngine final : public FormulaEngine {
public:
    std::vector<Result> calculate(const Workbook& workbook) override { return Calculation(workbook).run(); }
};

}  // namespace

std::shared_ptr<FormulaEngine> makeIxionEngine() { return std::make_shared<IxionEngine>(); }

}  // namespace cabledraw::sim::excel::engine
