#include "sim/excel/engine/ixion_engine.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <stdexcept>
#include <map>
#include <optional>
#include <set>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include <ixion/address.hpp>
#include <ixion/cell.hpp>
#include <ixion/cell_access.hpp>
#include <ixion/exceptions.hpp>
#include <ixion/formula.hpp>
#include <ixion/formula_name_resolver.hpp>
#include <ixion/formula_result.hpp>
#include <ixion/model_context.hpp>

#include "sim/excel/array_expansion.h"
#include "sim/excel/conditional_sums.h"
#include "sim/excel/engine/array_sums.h"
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
// The cells the array formulas of one calculation may sum over, some
// seconds' work: a grouping's summary of many pairs and keys over a long
// journal is more (1,000 pairs by 500 keys over 50,000 rows, 25 billion),
// and its sums beyond it are left to the application reading the file.
constexpr long long kMaxSummedCells = 30'000'000;
// What a formula the engine refuses shows, as Excel shows one it does not
// understand.
constexpr const char* kRefusedShown = "#NAME?";

// Within Excel's limits, and free of what the engine's parser cannot
// take: it reads past a NUL, and recurses without end on a "$" that no
// column or row follows.
bool withinLimits(std::string_view text) {
    if (text.size() > kMaxFormulaLength) return false;
    int depth = 0;
    char quote = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (static_cast<unsigned char>(c) < 0x20) return false;
        if (!quote && c == '$' &&
            (i + 1 == text.size() || !(std::isalnum(static_cast<unsigned char>(text[i + 1])) || text[i + 1] == '$')))
            return false;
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

// The engine walks every cell a formula's ranges cover: 32 whole columns
// are more than any journal's formula reads.
constexpr double kMaxCellsRead = 32.0 * kSheetRows;

bool readsTooMuch(const ixion::formula_tokens_t& tokens, const ixion::abs_address_t& at) {
    double cells = 0;
    for (const auto& token : tokens) {
        if (token->get_opcode() != ixion::fop_range_ref) continue;
        const ixion::range_t range = token->get_range_ref();
        ixion::abs_range_t absolute = range.to_abs(at);
        absolute.reorder();
        const double rows = range.all_rows() ? kSheetRows : std::abs(absolute.last.row - absolute.first.row) + 1.0;
        const double cols =
            range.all_columns() ? kSheetColumns : std::abs(absolute.last.column - absolute.first.column) + 1.0;
        cells += rows * cols;
    }
    return cells > kMaxCellsRead;
}

// The engine's own hash gives a summary's cells a few thousand values
// between them, and a set of a million of them goes quadratic: a cell's
// sheet, row and column each in bits of their own.
struct AddressHash {
    size_t operator()(const ixion::abs_address_t& at) const noexcept {
        return (static_cast<size_t>(at.sheet) << 34) ^ (static_cast<size_t>(at.row) << 14) ^
               static_cast<size_t>(at.column);
    }
};
using AddressSet = std::unordered_set<ixion::abs_address_t, AddressHash>;

// Ranges for the engine's sets, whose hash gives a million cells some
// thousands of values between them: blocks of one row that meet along it
// joined into one.
class Runs {
public:
    void add(const ixion::abs_range_t& range) {
        if (run_ && run_->first.sheet == range.first.sheet && run_->first.row == range.first.row &&
            run_->last.row == range.last.row && run_->last.column + 1 == range.first.column) {
            run_->last.column = range.last.column;
            return;
        }
        if (run_) ranges_.insert(*run_);
        run_ = range;
    }
    const ixion::abs_range_set_t& ranges() {
        if (run_) ranges_.insert(*run_);
        run_.reset();
        return ranges_;
    }

private:
    std::optional<ixion::abs_range_t> run_;
    ixion::abs_range_set_t ranges_;
};

// The workbook's sheets in one of the engine's models.
struct Model {
    explicit Model(const Workbook& workbook)
        : context({kSheetRows, kSheetColumns}),
          resolver(ixion::formula_name_resolver::get(ixion::formula_name_resolver_t::excel_a1, &context)) {
        for (const auto& sheet : workbook.sheets) context.append_sheet(sheet->name);
    }

    enum class Use { Dependencies, Calculation };

    // The formula as the engine can take it; false when it cannot, and the
    // cell then gives an error. Only a formula to calculate is written in
    // the form the engine calculates: what it depends on is the same.
    // `traced`, when given, tells which formulas the engine is to track
    // what they read for; the others stand as cells alone.
    using Traced = std::function<bool(const ixion::formula_tokens_t&, const ixion::abs_address_t&)>;
    bool setFormula(const ixion::abs_address_t& at, Cell cell, const std::string& text, bool array, Use use,
                    const Traced& traced = nullptr) {
        ixion::formula_tokens_t tokens;
        if (withinLimits(text)) {
            std::string a1 = formulaInA1(text, cell).substr(1);
            if (use == Use::Calculation) {
                a1 = conditionalSumsAsIfs(a1, kMaxExpandedLength);
                if (array)
                    if (auto summed = sumOverCells(a1, kMaxExpandedLength)) a1 = std::move(*summed);
            }
            try {
                tokens = ixion::parse_formula_string(context, at, *resolver, a1);
                if (!readsTooMuch(tokens, at)) {
                    if (traced && !traced(tokens, at)) return true;
                    place(at, std::move(tokens));
                    return true;
                }
            } catch (const ixion::general_error&) {
                // Refused by the parser: the cell gives an error.
                context.empty_cell(at);
            } catch (const std::invalid_argument&) {
                // Refused by the dependency tracker, a reference it cannot
                // follow: the cell gives an error.
                context.empty_cell(at);
            }
        }
        place(at, ixion::create_formula_error_tokens(context, "", kRefusedShown));
        return false;
    }

    void place(const ixion::abs_address_t& at, ixion::formula_tokens_t tokens) {
        auto store = ixion::formula_tokens_store::create();
        store->get() = std::move(tokens);
        context.set_formula_cell(at, store);
        ixion::register_formula_cell(context, at);
    }

    ixion::model_context context;
    std::unique_ptr<ixion::formula_name_resolver> resolver;
};

// Whether a formula can be reached by a change: it reads a changed block
// or another formula's cell. One that reads only constants no block
// changed keeps its value, and so does what reads it through it alone, so
// the engine need not track it: registering a filled-down column's every
// cell is most of a save's time. Names, tables, functions (some are
// volatile) and whole rows or columns are taken as reaching.
class Reach {
public:
    void changed(size_t sheet, const Block& block) {
        if (sheet >= blocks_.size()) blocks_.resize(sheet + 1);
        blocks_[sheet].add(block);
    }
    void formula(size_t sheet, Cell cell) { formulas_.insert({sheet, cell.col, cell.row}); }
    // Once every changed block is in.
    void ready() {
        for (Blocks& blocks : blocks_) blocks.sort();
    }

    bool operator()(const ixion::formula_tokens_t& tokens, const ixion::abs_address_t& at) const {
        for (const auto& token : tokens) {
            switch (token->get_opcode()) {
                case ixion::fop_single_ref: {
                    const ixion::abs_address_t read = token->get_single_ref().to_abs(at);
                    if (reads(ixion::abs_range_t(read))) return true;
                    break;
                }
                case ixion::fop_range_ref: {
                    const ixion::range_t range = token->get_range_ref();
                    if (range.all_rows() || range.all_columns()) return true;
                    ixion::abs_range_t read = range.to_abs(at);
                    read.reorder();
                    if (reads(read)) return true;
                    break;
                }
                case ixion::fop_string:
                case ixion::fop_value:
                case ixion::fop_plus:
                case ixion::fop_minus:
                case ixion::fop_divide:
                case ixion::fop_multiply:
                case ixion::fop_exponent:
                case ixion::fop_concat:
                case ixion::fop_equal:
                case ixion::fop_not_equal:
                case ixion::fop_less:
                case ixion::fop_greater:
                case ixion::fop_less_equal:
                case ixion::fop_greater_equal:
                case ixion::fop_open:
                case ixion::fop_close:
                case ixion::fop_sep:
                case ixion::fop_error:
                    break;
                default:
                    return true;
            }
        }
        return false;
    }

private:
    bool reads(const ixion::abs_range_t& range) const {
        if (range.first.sheet != range.last.sheet || range.first.sheet < 0) return true;
        const auto sheet = static_cast<size_t>(range.first.sheet);
        if (sheet < blocks_.size() && blocks_[sheet].meet(range)) return true;
        for (long column = range.first.column; column <= range.last.column; ++column) {
            const auto next = formulas_.lower_bound({sheet, static_cast<int>(column) + 1, range.first.row + 1});
            if (next != formulas_.end() && std::get<0>(*next) == sheet && std::get<1>(*next) == column + 1 &&
                std::get<2>(*next) <= range.last.row + 1)
                return true;
        }
        return false;
    }

    // A sheet's changed blocks by their top row, so that a reference looks
    // only at those that can meet its rows: a summary changes a million
    // cells, each a block, and a filled-down column asks for every cell.
    class Blocks {
    public:
        void add(const Block& block) {
            byTop_.push_back(block);
            tallest_ = std::max(tallest_, block.rowCount());
        }
        void sort() {
            std::sort(byTop_.begin(), byTop_.end(), [](const Block& a, const Block& b) { return a.top < b.top; });
        }
        // `range` in the engine's counting, from 0; once sorted.
        bool meet(const ixion::abs_range_t& range) const {
            const long first = range.first.row + 1, last = range.last.row + 1;
            auto block = std::lower_bound(byTop_.begin(), byTop_.end(), first - tallest_ + 1,
                                          [](const Block& b, long top) { return b.top < top; });
            for (; block != byTop_.end() && block->top <= last; ++block)
                if (first <= block->bottom && block->left - 1 <= range.last.column &&
                    range.first.column <= block->right - 1)
                    return true;
            return false;
        }

    private:
        std::vector<Block> byTop_;
        int tallest_ = 1;
    };

    std::vector<Blocks> blocks_;
    std::set<std::tuple<size_t, int, int>> formulas_;  // sheet, column, row
};

// A formula whose inputs the engine has not calculated reads them as
// unavailable: so the formulas to calculate are found in one model of the
// formulas alone, and calculated in a second one where every other formula
// stands as the value it has.
class Calculation {
public:
    explicit Calculation(const Workbook& workbook) : workbook_(workbook) {}

    std::vector<FormulaEngine::Result> run() {
        const Due due = dueFormulas();
        if (!due.all && due.cells.empty()) return {};
        Model model(workbook_);
        ixion::abs_range_set_t dueRanges;
        struct Summed {
            size_t sheet;
            Cell cell;
            const std::string* text;
        };
        std::vector<Summed> summed;
        for (size_t s = 0; s < workbook_.sheets.size(); ++s) {
            const Sheet& sheet = *workbook_.sheets[s];
            const auto place = [&](Cell cell, const std::string& text, bool array) {
                const ixion::abs_address_t at = addressOf(s, cell);
                if (!isFormula(text)) return setConstant(model.context, at, text);
                if (due.contains(at) && array && withinLimitsOnce(text) && summer_.sums(text, s, cell))
                    return summed.push_back({s, cell, &text});
                if (due.contains(at)) {
                    if (!model.setFormula(at, cell, text, array, Model::Use::Calculation)) refused_.insert(at);
                    dueRanges.insert(ixion::abs_range_t(at));
                    positions_[at] = {s, cell};
                } else if (auto known = sheet.values.find(cell); known != sheet.values.end()) {
                    setConstant(model.context, at, known->second);
                }
            };
            for (const auto& [cell, text] : sheet.cells) place(cell, text, false);
            for (const auto& [cell, text] : sheet.arrays) place(cell, text, true);
        }
        for (const auto& range : ixion::query_and_sort_dirty_cells(model.context, {}, &dueRanges)) calculate(model, range.first);

        // The sums read the values just calculated; what reads the sums is
        // calculated again with them. The sums go to the engine as runs
        // along their rows, as a summary's million cells are too many for
        // its sets one by one.
        const bool readBack = !positions_.empty();
        Runs sums;
        long long budget = kMaxSummedCells;
        for (const Summed& sum : summed) {
            const ixion::abs_address_t at = addressOf(sum.sheet, sum.cell);
            auto value = summer_.sum(*sum.text, sum.sheet, sum.cell, budget);
            FormulaEngine::Result result{sum.sheet, sum.cell, value.value_or(kRefusedShown), !value};
            if (readBack) {
                setConstant(model.context, at, result.shown);
                sums.add(ixion::abs_range_t(at));
            }
            // In the order of the cells: each goes in at the end.
            sums_.push_back(std::move(result));
        }
        if (readBack)
            for (const auto& range : ixion::query_and_sort_dirty_cells(model.context, sums.ranges(), nullptr))
                if (positions_.contains(range.first)) calculate(model, range.first);

        // The two in the order of their cells, which neither shares.
        std::vector<FormulaEngine::Result> results;
        results.reserve(calculated_.size() + sums_.size());
        auto formula = calculated_.begin();
        for (FormulaEngine::Result& sum : sums_) {
            for (; formula != calculated_.end() && formula->first < std::pair(sum.sheet, sum.cell); ++formula)
                results.push_back(std::move(formula->second));
            results.push_back(std::move(sum));
        }
        for (; formula != calculated_.end(); ++formula) results.push_back(std::move(formula->second));
        return results;
    }

private:
    // What a cell shows for the sums: a constant, or a formula's value.
    std::optional<std::string> shownFor(size_t s, Cell cell) const {
        if (const auto fresh = calculated_.find({s, cell}); fresh != calculated_.end()) return fresh->second.shown;
        const auto sum = std::lower_bound(sums_.begin(), sums_.end(), std::pair(s, cell),
                                          [](const FormulaEngine::Result& a, const std::pair<size_t, Cell>& b) {
                                              return std::pair(a.sheet, a.cell) < b;
                                          });
        if (sum != sums_.end() && sum->sheet == s && sum->cell == cell) return sum->shown;
        const Sheet& sheet = *workbook_.sheets[s];
        const std::string text = sheet.formula(cell);
        if (text.empty()) return std::nullopt;
        if (!isFormula(text)) return text;
        const auto known = sheet.values.find(cell);
        if (known == sheet.values.end()) return std::nullopt;
        return known->second;
    }

    struct Due {
        bool all = false;  // every formula
        AddressSet cells;
        bool contains(const ixion::abs_address_t& at) const { return all || cells.contains(at); }
    };

    // The formulas that lack a value, those a changed block reaches, and
    // those that depend on either.
    Due dueFormulas() const {
        // A workbook of which no formula has a value, as a script writes
        // one, is calculated whole.
        bool anyFormula = false;
        bool anyKnown = false;
        for (size_t s = 0; s < workbook_.sheets.size() && !anyKnown; ++s) {
            const Sheet& sheet = *workbook_.sheets[s];
            for (const auto* texts : {&sheet.cells, &sheet.arrays})
                for (const auto& [cell, text] : *texts)
                    if (isFormula(text)) {
                        anyFormula = true;
                        if (sheet.values.contains(cell)) {
                            anyKnown = true;
                            break;
                        }
                    }
        }
        if (!anyKnown) return {anyFormula, {}};

        // A formula that lacks a value is due, and so is what reads it: it
        // stands among the modified cells, and only the formulas with a
        // value need tracing (a summary's million cells none).
        Model formulas(workbook_);
        Due due;
        Runs modified;
        Reach reach;
        for (size_t s = 0; s < workbook_.sheets.size(); ++s) {
            const Sheet& sheet = *workbook_.sheets[s];
            for (const Block& block : sheet.changedBlocks) reach.changed(s, block);
            for (const auto* texts : {&sheet.cells, &sheet.arrays})
                for (const auto& [cell, text] : *texts)
                    if (isFormula(text)) reach.formula(s, cell);
        }
        reach.ready();
        const Model::Traced traced = std::cref(reach);
        for (size_t s = 0; s < workbook_.sheets.size(); ++s) {
            const Sheet& sheet = *workbook_.sheets[s];
            for (const Block& block : sheet.changedBlocks)
                modified.add(ixion::abs_range_t(addressOf(s, block.topLeft()), block.rowCount(), block.columnCount()));
            const auto place = [&](Cell cell, const std::string& text, bool array) {
                if (!isFormula(text)) return;
                const ixion::abs_address_t at = addressOf(s, cell);
                if (sheet.values.contains(cell)) {
                    formulas.setFormula(at, cell, text, array, Model::Use::Dependencies, traced);
                } else {
                    due.cells.insert(at);
                    modified.add(ixion::abs_range_t(at));
                }
            };
            for (const auto& [cell, text] : sheet.cells) place(cell, text, false);
            for (const auto& [cell, text] : sheet.arrays) place(cell, text, true);
        }
        for (const auto& range : ixion::query_and_sort_dirty_cells(formulas.context, modified.ranges(), nullptr))
            due.cells.insert(range.first);
        return due;
    }

    // withinLimits, for a summary's cells that hold one text after another:
    // the same text is looked at once.
    bool withinLimitsOnce(const std::string& text) {
        if (text == lastWithinLimits_) return true;
        if (!withinLimits(text)) return false;
        lastWithinLimits_ = text;
        return true;
    }

    // The formula's result, and the error it leaves for its dependents when
    // it calls a function the engine does not have.
    void calculate(Model& model, const ixion::abs_address_t& at) {
        const auto [s, cell] = positions_.at(at);
        FormulaEngine::Result result{s, cell, kRefusedShown, true};
        try {
            ixion::calculate_sorted_cells(model.context, {ixion::abs_range_t(at)}, 0);
            if (!refused_.contains(at))
                if (auto shown = shownOf(model.context.get_formula_result(at), model.context)) {
                    result.shown = std::move(*shown);
                    result.refused = false;
                }
        } catch (const ixion::general_error&) {
            refuseCalculation(model, at);
        } catch (const ixion::formula_error&) {
            refuseCalculation(model, at);
        }
        calculated_[{s, cell}] = std::move(result);
    }

    // The cell given an error in place of a formula the engine refused to
    // calculate (one that calls a function it does not have).
    static void refuseCalculation(Model& model, const ixion::abs_address_t& at) {
        auto store = ixion::formula_tokens_store::create();
        store->get() = ixion::create_formula_error_tokens(model.context, "", kRefusedShown);
        model.context.set_formula_cell(at, store);
        try {
            ixion::calculate_sorted_cells(model.context, {ixion::abs_range_t(at)}, 0);
        } catch (const ixion::general_error&) {
        } catch (const ixion::formula_error&) {
        }
    }

    const Workbook& workbook_;
    std::unordered_map<ixion::abs_address_t, std::pair<size_t, Cell>, AddressHash> positions_;
    AddressSet refused_;
    std::string lastWithinLimits_;
    std::map<std::pair<size_t, Cell>, FormulaEngine::Result> calculated_;  // by the engine
    // The array sums worked out, in the order of their cells: a summary's
    // million of them kept in a list, not a tree.
    std::vector<FormulaEngine::Result> sums_;
    ArraySums summer_{workbook_, [this](size_t s, Cell cell) { return shownFor(s, cell); }};
};

class IxionEngine final : public FormulaEngine {
public:
    std::vector<Result> calculate(const Workbook& workbook) override { return Calculation(workbook).run(); }
};

}  // namespace

std::shared_ptr<FormulaEngine> makeIxionEngine() { return std::make_shared<IxionEngine>(); }

}  // namespace cabledraw::sim::excel::engine
