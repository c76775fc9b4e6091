#include "sim/excel/sim_excel.h"

#include "sim/excel/application_object.h"
#include "sim/excel/excel_state_text.h"
#include "sim/excel/formula_engine.h"
#include "sim/excel/session.h"

namespace cabledraw::sim {

namespace {

class SimulatedExcel final : public SimExcel {
public:
    explicit SimulatedExcel(excel::SessionPtr session)
        : session_(std::move(session)), application_(std::make_shared<excel::ApplicationObject>(session_)) {}

    void useFormulaEngine(std::shared_ptr<excel::FormulaEngine> engine) override {
        session_->engine = engine;
        for (const auto& workbook : session_->state.workbooks) workbook->engine = engine;
    }

    nlohmann::json toJson() const override {
        updateAll();
        return excel::writeExcelState(session_->state);
    }
    std::string toText() const override {
        updateAll();
        return excel::writeExcelStateText(session_->state);
    }
    automation::DispatchPtr application() override { return application_; }

private:
    void updateAll() const {
        for (const auto& workbook : session_->state.workbooks) excel::updateValues(*workbook);
    }

    excel::SessionPtr session_;
    automation::DispatchPtr application_;
};

}  // namespace

std::unique_ptr<SimExcel> SimExcel::withWorkbook(std::shared_ptr<excel::Workbook> workbook,
                                                 std::shared_ptr<Clipboard> clipboard) {
    auto session = std::make_shared<excel::Session>();
    session->state.workbooks.push_back(workbook);
    session->state.workbook = std::move(workbook);
    session->clipboard = std::move(clipboard);
    return std::make_unique<SimulatedExcel>(std::move(session));
}

std::unique_ptr<SimExcel> SimExcel::fromJson(nlohmann::json state, std::shared_ptr<Clipboard> clipboard) {
    auto session = std::make_shared<excel::Session>();
    session->state = excel::readExcelState(std::move(state));
    session->clipboard = std::move(clipboard);
    return std::make_unique<SimulatedExcel>(std::move(session));
}

}  // namespace cabledraw::sim
