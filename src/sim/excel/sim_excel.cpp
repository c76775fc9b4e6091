#include "sim/excel/sim_excel.h"

#include "sim/excel/excel_context.h"
#include "sim/excel/excel_objects.h"
#include "sim/excel/formula_engine.h"

namespace cabledraw::sim {

namespace {

class SimulatedExcel final : public SimExcel {
public:
    explicit SimulatedExcel(excel::ExcelContextPtr context)
        : context_(std::move(context)), application_(excel::makeApplication(context_)) {}

    void useFormulaEngine(std::shared_ptr<excel::FormulaEngine> engine) override {
        context_->engine = engine;
        for (const auto& workbook : context_->state.workbooks) workbook->engine = engine;
    }

    const excel::ExcelState& state() const override {
        for (const auto& workbook : context_->state.workbooks) excel::updateValues(*workbook);
        return context_->state;
    }
    automation::DispatchPtr application() override { return application_; }

private:
    excel::ExcelContextPtr context_;
    automation::DispatchPtr application_;
};

}  // namespace

std::unique_ptr<SimExcel> SimExcel::withWorkbook(std::shared_ptr<excel::Workbook> workbook,
                                                 std::shared_ptr<Clipboard> clipboard) {
    excel::ExcelState state;
    state.workbooks.push_back(workbook);
    state.workbook = std::move(workbook);
    return withState(std::move(state), std::move(clipboard));
}

std::unique_ptr<SimExcel> SimExcel::withState(excel::ExcelState state, std::shared_ptr<Clipboard> clipboard) {
    auto context = std::make_shared<excel::ExcelContext>();
    context->state = std::move(state);
    context->clipboard = std::move(clipboard);
    return std::make_unique<SimulatedExcel>(std::move(context));
}

}  // namespace cabledraw::sim
