/*
 * Builds the simulated Excel and Visio that the checks attach to, both loaded from JSON around one
 * clipboard. getActiveObject hands out an application by its ProgID, wrapped in the answer rule if
 * one is set, and state() turns both back into JSON for comparing before and after. The wrapper
 * copies the rule when it is made, so answerBy has to come before the check attaches.
 */
#include "office_check/check_office.h"

#include "automation/automation_error.h"
#include "sim/json/sim_visio_json.h"
#include "sim/json/visio_state_json.h"
#include "support/simulated_office.h"

namespace cabledraw::office_check::testing {

using nlohmann::json;

json userWorkbook() {
    return {{"workbook",
             {{"name", "journal.xlsx"},
              {"activeSheet", "cab"},
              {"sheets", json::array({{{"name", "cab"},
                                       {"cells", {{"A4", "1"}, {"B4", "ВВГнг"}}},
                                       {"rowHeights", {{"4", 30}}},
                                       {"selection", "B4"}},
                                      {{"name", "tab1"}}})}}}};
}

json userDrawing(bool stencilOpen) {
    json documents = json::array();
    if (stencilOpen) {
        documents.push_back(cabledraw::testing::stencil());
        documents[0]["masters"][0]["type"] = 2;  // the frame
    }
    documents.push_back({{"name", "Drawing1"},
                         {"kind", "drawing"},
                         {"pages", json::array({{{"name", "1"}}, {{"name", "2"}, {"shapes", json::array({{{"type", 3}}})}}})}});
    return {{"documents", documents}, {"activeDocument", "Drawing1"}, {"activePage", "2"}};
}

// clipboard is declared ahead of excel and visio, so it already exists when they are built;
// declared after them, it would reach them uninitialized.
CheckOffice::CheckOffice(bool visioRunning, bool stencilOpen)
    : excel(sim::json::excelFromJson(userWorkbook(), clipboard)),
      visio(visioRunning ? sim::json::visioFromJson(userDrawing(stencilOpen), clipboard) : nullptr) {}

automation::DispatchPtr CheckOffice::getActiveObject(std::string_view progId) {
    automation::DispatchPtr application;
    if (progId == "Excel.Application") application = excel->application();
    // Without Visio the pointer stays empty and meets the same throw as an unknown ProgID.
    if (progId == "Visio.Application" && visio) application = visio->application();
    if (!application)
        throw automation::AutomationError(automation::hresult::kUnavailable, std::string(progId), "not running");
    return rule_ ? std::make_shared<AnswerOverride>(application, rule_) : application;
}

json CheckOffice::state() const {
    return {{"excel", sim::json::excelToJson(*excel)}, {"visio", visio ? sim::json::visioToJson(*visio) : json()}};
}

std::string sampleTemplate() { return CABLEDRAW_SOURCE_DIR "/samples/office/velmora.vst"; }

// An empty result means that no line differs and both applications were found.
std::string differing(const CheckReport& report) {
    std::string text = report.notRunning;
    for (const CheckLine& line : report.lines)
        if (!line.ok) text += "\n" + line.chain + " | " + line.expected + " | " + line.answered;
    return text;
}

}  // namespace cabledraw::office_check::testing
