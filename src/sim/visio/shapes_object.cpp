#include "sim/visio/formula.h"
#include "sim/visio/arguments.h"
#include "sim/visio/set_formulas.h"
#include "sim/visio/shape_data.h"
#include "sim/visio/visio_errors.h"
#include "sim/visio/visio_objects.h"

namespace cabledraw::sim::visio {

using automation::DispatchPtr;
using automation::Variant;

namespace {

// One cell of a shape: its formula (FormulaU is the same here) and value.
class CellObject final : public TableDispatch<CellObject> {
public:
    CellObject(std::shared_ptr<Shape> shape, std::string name) : shape_(std::move(shape)), name_(std::move(name)) {}

    static MemberTable<CellObject> members() {
        return {"Cell", bindingErrors(), {
            {"Formula", {}, &CellObject::formula, &CellObject::setFormula},
            {"FormulaU", {}, &CellObject::formula, &CellObject::setFormula},
            {"ResultIU", {}, &CellObject::resultInInches},
            {"Result", {"UnitsNameOrCode"}, &CellObject::result, nullptr, 1},
        }};
    }

private:
    Variant formula(const Call&) { return *shape_->cells.formula(name_); }

    void setFormula(const Call&, const Variant& value) {
        const std::string formula = coercedText(value, "a formula");
        try {
            shape_->cells.setFormula(name_, formula);
        } catch (const FormulaError& e) {
            refuse(e.what());
        }
    }

    Variant resultInInches(const Call&) { return value(); }

    Variant result(const Call& call) {
        return value() / inchesPer(textArgument(call.args[0], "the units of a result"));
    }

    double value() const {
        try {
            return shape_->cells.inches(name_);
        } catch (const FormulaError& e) {
            refuse(e.what());
        }
    }

    static double inchesPer(const std::string& units) {
        try {
            return evaluateFormula("1 " + units);
        } catch (const FormulaError&) {
            refuse("Result: unknown units \"" + units + "\".");
        }
    }

    std::shared_ptr<Shape> shape_;
    std::string name_;
};

// The Value cell of one shape data row: a text, its formula in quotes.
class DataCellObject final : public TableDispatch<DataCellObject> {
public:
    DataCellObject(std::shared_ptr<Shape> shape, std::string row) : shape_(std::move(shape)), row_(std::move(row)) {}

    static MemberTable<DataCellObject> members() {
        return {"Cell", bindingErrors(), {
            {"Formula", {}, &DataCellObject::formula, &DataCellObject::setFormula},
            {"FormulaU", {}, &DataCellObject::formula, &DataCellObject::setFormula},
            {"ResultStr", {"UnitsNameOrCode"}, &DataCellObject::text, nullptr, 1},
        }};
    }

private:
    ShapeDatum& datum() const {
        const auto row = findDatum(shape_->data, row_);
        if (!row) refuse("Unexpected end of file: the shape has no cell \"Prop." + row_ + "\".");
        return shape_->data[*row];
    }

    Variant formula(const Call&) { return textFormula(datum().value); }
    Variant text(const Call&) { return datum().value; }

    void setFormula(const Call&, const Variant& value) {
        const std::string formula = coercedText(value, "a formula");
        const auto text = textOfFormula(formula);
        if (!text) refuse("#NAME?: the formula " + formula + " of a shape data value is not a text in quotes.");
        datum().value = *text;
    }

    std::shared_ptr<Shape> shape_;
    std::string row_;
};

class ShapeObject final : public TableDispatch<ShapeObject> {
public:
    ShapeObject(VisioContextPtr context, std::shared_ptr<Page> page, std::shared_ptr<Shape> shape)
        : context_(std::move(context)), page_(std::move(page)), shape_(std::move(shape)) {}

    static MemberTable<ShapeObject> members() {
        return {"Shape", bindingErrors(), {
            {"Type", {}, &ShapeObject::type},
            {"Cells", {"localeSpecificCellName"}, &ShapeObject::cells, nullptr, 1},
            {"CellsU", {"localeIndependentCellName"}, &ShapeObject::cells, nullptr, 1},
            {"CellExists", {"localeSpecificCellName", "fExistsLocally"}, &ShapeObject::cellExists, nullptr, 2},
            {"CellExistsU", {"localeIndependentCellName", "fExistsLocally"}, &ShapeObject::cellExists, nullptr, 2},
            {"CellsRowIndex", {"localeSpecificCellName"}, &ShapeObject::cellsRowIndex, nullptr, 1},
            {"CellsRowIndexU", {"localeIndependentCellName"}, &ShapeObject::cellsRowIndex, nullptr, 1},
            {"SetFormulas", {"SRCStream", "formulaArray", "Flags"}, &ShapeObject::setFormulasOf, nullptr, 3},
            {"Delete", {}, &ShapeObject::erase},
            {"Master", {}, &ShapeObject::master},
            {"Application", {}, &ShapeObject::application},
        }};
    }
    void refuseIfGone() {
        if (place() == page_->shapes.end()) refuse("The shape has been deleted.");
    }

private:
    std::vector<std::shared_ptr<Shape>>::iterator place() {
        return std::find(page_->shapes.begin(), page_->shapes.end(), shape_);
    }

    Variant type(const Call&) { return static_cast<std::int16_t>(shape_->type); }
    Variant cells(const Call& call) { return cell(textArgument(call.args[0], "a cell name")); }
    Variant setFormulasOf(const Call& call) {
        return setFormulas(shape_->cells, shape_->data, call.args[0], call.args[1], call.args[2]);
    }
    Variant erase(const Call&) {
        page_->shapes.erase(place());
        std::erase(context_->state.selection, shape_);
        return {};
    }
    Variant master(const Call&) { return shape_->master; }
    Variant application(const Call&) { return makeApplication(context_); }

    DispatchPtr cell(const std::string& name) const {
        if (const auto row = dataRowOfCell(name)) {
            if (!findDatum(shape_->data, *row)) noCell(name);
            return std::make_shared<DataCellObject>(shape_, *row);
        }
        if (!shape_->cells.has(name)) noCell(name);
        return std::make_shared<CellObject>(shape_, name);
    }

    [[noreturn]] static void noCell(const std::string& name) {
        refuse("Unexpected end of file: the shape has no cell \"" + name + "\".");
    }

    // A shape's cells here are all its own (a master's instance holds a
    // copy of its rows), so locally and anywhere are one answer. True is
    // -1, as Visio answers.
    Variant cellExists(const Call& call) {
        const std::string name = textArgument(call.args[0], "a cell name");
        const auto row = dataRowOfCell(name);
        const bool exists = row ? findDatum(shape_->data, *row).has_value() : shape_->cells.has(name);
        return static_cast<std::int16_t>(exists ? -1 : 0);
    }

    // The row of a shape data cell in its section, from 0; the transform
    // cells are in visRowXFormOut.
    Variant cellsRowIndex(const Call& call) {
        const std::string name = textArgument(call.args[0], "a cell name");
        if (const auto row = dataRowOfCell(name)) {
            const auto index = findDatum(shape_->data, *row);
            if (!index) noCell(name);
            return static_cast<std::int16_t>(*index);
        }
        if (!shape_->cells.has(name)) noCell(name);
        return std::int16_t{1};
    }

    VisioContextPtr context_;
    std::shared_ptr<Page> page_;
    std::shared_ptr<Shape> shape_;
};

class ShapesObject final : public TableDispatch<ShapesObject> {
public:
    ShapesObject(VisioContextPtr context, std::shared_ptr<Page> page)
        : context_(std::move(context)), page_(std::move(page)) {}

    static MemberTable<ShapesObject> members() {
        return {"Shapes", bindingErrors(), {
            {"Count", {}, &ShapesObject::count},
            {"Item", {"NameUOrIndex"}, &ShapesObject::item, nullptr, 1},
            {"Application", {}, &ShapesObject::application},
        }};
    }

private:
    Variant count(const Call&) { return static_cast<std::int32_t>(page_->shapes.size()); }

    Variant item(const Call& call) {
        const auto& shapes = page_->shapes;
        const long index = wholeArgument(call.args[0], "the index of a shape");
        if (index < 1 || static_cast<size_t>(index) > shapes.size())
            refuse("Invalid shape index " + std::to_string(index) + ": the page \"" + page_->name + "\" has " +
                   std::to_string(shapes.size()) + " shape(s).");
        return makeShape(context_, page_, shapes[static_cast<size_t>(index) - 1]);
    }

    Variant application(const Call&) { return makeApplication(context_); }

    VisioContextPtr context_;
    std::shared_ptr<Page> page_;
};

}  // namespace

DispatchPtr makeShapes(VisioContextPtr context, std::shared_ptr<Page> page) {
    return std::make_shared<ShapesObject>(std::move(context), std::move(page));
}

DispatchPtr makeShape(VisioContextPtr context, std::shared_ptr<Page> page, std::shared_ptr<Shape> shape) {
    return std::make_shared<ShapeObject>(std::move(context), std::move(page), std::move(shape));
}

}  // namespace cabledraw::sim::visio
