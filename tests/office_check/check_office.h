#pragma once
// A simulated office for the checks: the user's workbook and drawing (a
// second page shown, a cell selected) and the stencil, the template beside
// them, its applications answering optionally through an answer rule.

#include <filesystem>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "automation/application_source.h"
#include "office_check/answer_override.h"
#include "office_check/office_check.h"
#include "sim/clipboard.h"
#include "sim/excel/sim_excel.h"
#include "sim/visio/sim_visio.h"

namespace cabledraw::office_check::testing {

nlohmann::json userWorkbook();
nlohmann::json userDrawing(bool stencilOpen = true);

class CheckOffice final : public automation::ApplicationSource {
public:
    explicit CheckOffice(bool visioRunning = true, bool stencilOpen = true);

    automation::DispatchPtr getActiveObject(std::string_view progId) override;

    // Both applications answer through the rule from now on.
    void answerBy(AnswerRule rule) { rule_ = std::move(rule); }
    nlohmann::json state() const;

    std::shared_ptr<sim::Clipboard> clipboard = std::make_shared<sim::Clipboard>();
    std::unique_ptr<sim::SimExcel> excel;
    std::unique_ptr<sim::SimVisio> visio;

private:
    AnswerRule rule_;
};

// The bundled template.
std::string sampleTemplate();

// The lines that differ, for a failure message.
std::string differing(const CheckReport& report);

}  // namespace cabledraw::office_check::testing
